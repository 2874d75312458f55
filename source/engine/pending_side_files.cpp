// stand-in until world-events lands: the default event table.
#include "engine/pending_side_files.h"

#include "model/scenario_state.h"

// Clears the whole table first, so nothing of older events remains, then gives records 0 to 6 a
// shared trigger, turn and state, differing only in effect.
void resetEventsToDefaults()
{
    for (EventRecord& event : eventTable) {
        clearEventRecord(event);
    }
    static constexpr int kDefaultEffects[7] = {11, 26, 27, 34, 35, 68, 69};
    for (int i = 0; i < 7; ++i) {
        EventRecord& event = eventTable[i];
        event.trigger = 3;
        event.turn = 0;
        event.state = 4;
        event.effect = kDefaultEffects[i];
    }
}
