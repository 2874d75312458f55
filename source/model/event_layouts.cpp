// Unit and formation references of scenario events in the older 2,000-unit file layout.
#include "model/event_layouts.h"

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

namespace {

// n units and m formations per force in the file's layout.
void convertEventRefs(EventRecord& event, int n, int m, bool endMarks)
{
    if (event.trigger <= 0 || event.trigger >= 16 || event.effect < 1 || event.effect > 73) {
        return;
    }
    const bool unitValue = event.effect == 12 || event.effect == 36 || event.effect == 64 || event.trigger == 15;
    // One chain, as in the conversion for writing.
    if (unitValue && !isValidUnit(unitAt(event.value)) && event.value >= n && event.value <= 2 * n - 1) {
        event.value += kUnitsPerForce - n;
    } else if ((event.effect == 51 || event.effect == 63) && event.value >= m && event.value <= 2 * m - 1) {
        event.value += 2000 - m;
    } else if (endMarks && (event.effect == 60 || event.effect == 61) && event.value > 997) {
        event.value = 9999;
    }
    if (endMarks && event.contingency > 998) {
        event.contingency = kNoEvent;
    }
}

}  // namespace

void convertEventRefsLayout1(EventRecord& event)
{
    convertEventRefs(event, 500, 100, true);
}

void convertEventRefsLayout2(EventRecord& event)
{
    convertEventRefs(event, 2000, 400, true);
}

void convertEventRefsLayout3(EventRecord& event)
{
    convertEventRefs(event, 5000, 1000, false);
}
