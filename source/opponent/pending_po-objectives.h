// Operations of other owners that the objective routines call before those owners land.
#pragma once

#include "model/unit_record.h"

// stand-in until the map-input owner lands
// The formation's current objective slot 0..98 in the side's track; 99 when none.
int formationObjectiveSlot(int side, int formation);
// stand-in until the map-input owner lands
// Puts the unit into tactical reserve (status 6) unless its status forbids it.
void enterTacticalReserve(CUnitType* unit);
