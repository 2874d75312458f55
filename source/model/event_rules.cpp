// Rules of the event table shared by the editor, the files and the computer player: which
// triggers and effects go together, which fields an event shows, the event and unit references
// an event holds, the default events, and the hexes whose attack fires an event.
#include "model/event_rules.h"

#include <algorithm>
#include <initializer_list>

#include "model/formation_record.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/scenario_state.h"
#include "model/unit_record.h"

namespace {

bool isOneOf(int code, std::initializer_list<int> codes)
{
    for (int c : codes)
        if (c == code)
            return true;
    return false;
}

bool triggerReadsValue(int trigger) { return isOneOf(trigger, {1, 2, 4, 5, 12, 13, 14, 15}); }

bool effectLeavesValue(int effect) { return isOneOf(effect, {0, 5, 6, 7, 8, 9, 10, 11, 13, 14, 47, 48, 52, 53}); }

bool combines(int trigger, int effect)
{
    return !triggerReadsValue(trigger) || effectLeavesValue(effect);
}

}  // namespace

bool isTriggerValidForEffect(const EventRecord& event, int trigger)
{
    if (trigger < 0 || trigger >= 16)
        return false;
    return combines(trigger, event.effect);
}

bool isEffectValidForTrigger(const EventRecord& event, int effect)
{
    if (effect < 0 || effect >= 74)
        return false;
    return combines(event.trigger, effect);
}

int referencedEventId(const EventRecord& event)
{
    return isOneOf(event.effect, {23, 24, 25, 65, 66}) ? event.value : kNoEvent;
}

int triggerEventId(const EventRecord& event)
{
    return event.trigger == 6 || event.trigger == 7 ? event.contingency : kNoEvent;
}

bool eventValueIsUnit(const EventRecord& event)
{
    return isOneOf(event.effect, {12, 36, 64}) || event.trigger == 15;
}

bool eventValueIsFormation(const EventRecord& event)
{
    return event.effect == 51;
}

bool eventUsesLocation(const EventRecord& event)
{
    if (event.trigger == 0 || event.effect == 0)
        return false;
    return isOneOf(event.trigger, {1, 2, 12, 13}) || isOneOf(event.effect, {3, 4, 49, 50, 56, 57, 67});
}

bool eventUsesRadius(const EventRecord& event)
{
    if (isOneOf(event.trigger, {4, 5, 15}) || isOneOf(event.effect, {1, 2, 12, 36, 64}))
        return false;
    return isOneOf(event.trigger, {1, 2, 12, 13}) || isOneOf(event.effect, {3, 4});
}

bool eventUsesValue(const EventRecord& event)
{
    if (eventUsesRadius(event) || eventValueIsUnit(event) || eventValueIsFormation(event))
        return false;
    const int e = event.effect;
    return isOneOf(event.trigger, {4, 5, 14}) || e == 1 || e == 2 || (e >= 15 && e <= 22) || (e >= 26 && e <= 35) ||
           (e >= 37 && e <= 46) || e == 58 || e == 59 || e == 62 || e == 63 || (e >= 67 && e <= 73);
}

int eventUnitRef(const EventRecord& event)
{
    return eventValueIsUnit(event) ? event.value : kNoUnit;
}

void shiftEventUnitRefs(int unit, int delta)
{
    if (unit < 0 || unit >= kUnitCount)
        return;
    const int forceEnd = (unit / kUnitsPerForce + 1) * kUnitsPerForce;
    for (EventRecord& event : eventTable)
        if (eventValueIsUnit(event) && event.value >= unit && event.value < forceEnd)
            event.value += delta;
}

void shiftEventFormationRefs(int force, int formation, int delta)
{
    if (force < 0 || force > 1 || formation < 0 || formation >= kFormationsPerForce)
        return;
    const int first = force * kFormationsPerForce + formation;
    const int forceEnd = (force + 1) * kFormationsPerForce;
    for (EventRecord& event : eventTable)
        if (eventValueIsFormation(event) && event.value >= first && event.value < forceEnd)
            event.value += delta;
}

void resetEventsToDefaults()
{
    clearEventTable();
    // Theater reconnaissance, rail capacity and pestilence of both forces, set on the first turn,
    // so that a designer finds them in the event list.
    const int effects[7] = {11, 26, 27, 34, 35, 68, 69};
    for (int i = 0; i < 7; ++i) {
        EventRecord& event = eventTable[i + 1];
        event.trigger = 3;
        event.turn = 0;
        event.state = kEventEnabled;
        event.effect = effects[i];
    }
}

void markAttackTriggerHexes(int force, std::vector<std::uint8_t>& grid)
{
    grid.assign(kHexCount, 0);
    if (force < 0 || force > 1)
        return;
    const int trigger = 12 + force;
    for (const EventRecord& event : eventTable) {
        if (!eventIsDefined(event) || event.trigger != trigger)
            continue;
        if (event.state != kEventFiresNow && event.state != kEventScheduled && event.state != kEventEnabled)
            continue;
        if (!isOnMap(event.column, event.row))
            continue;
        // The event's own hex fires it too, so it belongs in the grid with the rings around it. A
        // radius beyond the map's size reaches no further hexes.
        grid[static_cast<std::size_t>(hexIndex(event.column, event.row))] = 1;
        const int rings = std::min(event.value, 2 * kMapSize);
        searchHexRings(event.column, event.row, rings, [&](int column, int row, int) {
            grid[static_cast<std::size_t>(hexIndex(column, row))] = 1;
            return false;
        });
    }
}
