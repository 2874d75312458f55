// stand-in until the event engine's combination tests land (the event editor's owner)
// Whether an effect may go with an event's trigger, and the reverse.
#pragma once

struct EventRecord;

// stand-in until the event engine lands: every combination is allowed.
bool isEffectValidForTrigger(const EventRecord& event, int effect);
// stand-in until the event engine lands: every combination is allowed.
bool isTriggerValidForEffect(const EventRecord& event, int trigger);
