// The end of a phase in which planned moves were carried out: the side's idle ground units go
// into tactical reserve or dig in.
#pragma once

#include "model/unit_record.h"

// Set when a unit with characteristics bit 0x40000000 was passed over; the computer player reads it.
extern int reservePassedOverUnit;

// In play, after "Execute Moves" (or for a computer side that plans with some intelligence):
// reserveIdleUnits.
void reserveIdleUnitsAtPhaseEnd();
// Every ground unit of the side to move: a safe unit goes into reserve, the others enter
// tactical reserve (or dig in); against a strong opponent first a threatened unit minimizes
// losses and a unit on a key hex ignores them. Nothing under the simple rules.
void reserveIdleUnits();
// A ground unit on the map, neither support nor defensive, without fire range, shown on the map,
// next to a stack of the side to move and with every neighbouring land hex owned by that side.
bool isSafeReserve(const CUnitType* unit);
