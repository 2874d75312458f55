// Operations of the event engine that the side files call before it lands.
#pragma once

// stand-in until world-events lands: clears all event records and sets the seven default
// turn-triggered events.
void resetEventsToDefaults();
