// stand-in until the event engine's combination tests land
#include "engine/pending_xml_exchange.h"

#include <initializer_list>

#include "model/scenario_records.h"

// stand-in until the event engine lands
bool isEffectValidForTrigger(const EventRecord&, int) { return true; }
// stand-in until the event engine lands
bool isTriggerValidForEffect(const EventRecord&, int) { return true; }

namespace {

bool isOneOf(int code, std::initializer_list<int> codes)
{
    for (int c : codes)
        if (c == code)
            return true;
    return false;
}

}  // namespace

// stand-in until the event engine lands: the value is neither a radius, a unit nor a formation.
bool eventUsesValue(const EventRecord& event, int trigger)
{
    const int e = event.effect;
    const bool radius = !isOneOf(trigger, {4, 5, 15}) && !isOneOf(e, {1, 2, 12, 36, 64}) &&
                        (isOneOf(trigger, {1, 2, 12, 13}) || isOneOf(e, {3, 4}));
    if (radius || isOneOf(e, {12, 36, 51, 64}) || trigger == 15)
        return false;
    return isOneOf(trigger, {4, 5, 14}) || e == 1 || e == 2 || (e >= 15 && e <= 22) || (e >= 26 && e <= 35) ||
           (e >= 37 && e <= 46) || e == 58 || e == 59 || e == 62 || e == 63 || (e >= 67 && e <= 73);
}
