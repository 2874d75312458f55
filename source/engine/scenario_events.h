// Scenario events executed at the start of a turn.
//
// Incomplete: the event triggers and effects belong to the events issue; until then no event fires.
#pragma once

// Checks every event's trigger and runs the effects of those that fire.
void runScenarioEvents();
