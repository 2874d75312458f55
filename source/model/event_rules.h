// Rules of the event table shared by the editor, the files and the computer player: which
// triggers and effects go together, which fields an event shows, the event and unit references
// an event holds, the default events, and the hexes whose attack fires an event.
#pragma once

#include <cstdint>
#include <vector>

#include "model/scenario_records.h"

// Triggers 1, 2, 4, 5, 12, 13, 14 and 15 read the value themselves and combine only with the
// effects that leave it alone; every other trigger takes any effect 0..73.
bool isTriggerValidForEffect(const EventRecord& event, int trigger);
bool isEffectValidForTrigger(const EventRecord& event, int effect);

// The event named by effects 23, 24, 25, 65 and 66 (10000 otherwise), and the event awaited by
// triggers 6 and 7 (10000 otherwise).
int referencedEventId(const EventRecord& event);
int triggerEventId(const EventRecord& event);
// The value holds a unit index (effects 12, 36, 64, trigger 15) or force * 2000 + formation
// (effects 51, 63).
bool eventValueIsUnit(const EventRecord& event);
bool eventValueIsFormation(const EventRecord& event);

// Which fields an event uses: its map site, its value as a radius, its value as an amount.
bool eventUsesLocation(const EventRecord& event);
bool eventUsesRadius(const EventRecord& event);
bool eventUsesValue(const EventRecord& event);
// The unit the value names for the unit events; 20000 (no unit) for the others.
int eventUnitRef(const EventRecord& event);

// After a unit slot was inserted (delta 1) or removed (delta -1): unit references at or after the
// unit and inside its force move by delta.
void shiftEventUnitRefs(int unit, int delta);
// The same for the formation references of the force.
void shiftEventFormationRefs(int force, int formation, int delta);

// A new scenario's events: every record cleared, then events 1 to 7 as the turn-0 defaults.
void resetEventsToDefaults();

// The 700 x 700 grid (column * 700 + row) of hexes whose attack by the force would fire an armed
// "attacks" event: 1 in those hexes, 0 elsewhere.
void markAttackTriggerHexes(int force, std::vector<std::uint8_t>& grid);
