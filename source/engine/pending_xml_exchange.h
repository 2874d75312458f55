// stand-in until the event engine's combination tests land (the event editor's owner)
// Whether an effect may go with an event's trigger, and the reverse.
#pragma once

struct EventRecord;

// stand-in until the event engine lands: every combination is allowed.
bool isEffectValidForTrigger(const EventRecord& event, int effect);
// stand-in until the event engine lands: every combination is allowed.
bool isTriggerValidForEffect(const EventRecord& event, int trigger);
// stand-in until the event engine lands: whether the event's value applies to its trigger and
// effect (the "Value" field of the editor and the text dump).
bool eventUsesValue(const EventRecord& event, int trigger);
