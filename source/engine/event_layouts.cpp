// Unit and formation references of scenario events in the older 2,000-unit file layout.
#include "engine/event_layouts.h"

#include "model/scenario_state.h"
#include "model/unit_table.h"

void convertEventToOldLayout(EventRecord& event)
{
    if (!eventIsDefined(event)) {
        return;
    }
    const bool unitValue = event.effect == 12 || event.effect == 36 || event.effect == 64 || event.trigger == 15;
    // One chain: a unit reference that stays (a valid unit) is still tested as the other kinds.
    if (unitValue && !isValidUnit(unitAt(event.value)) && event.value >= 10000 && event.value <= 19999) {
        event.value -= 8000;
    } else if ((event.effect == 51 || event.effect == 63) && event.value >= 2000 && event.value <= 3999) {
        event.value -= 1600;
    } else if ((event.effect == 60 || event.effect == 61) && event.value >= 9999) {
        event.value = 998;
    }
    if (event.contingency >= 10000) {
        event.contingency = 999;
    }
}
