// March attrition: the readiness, supply and equipment a land unit loses by marching.
#pragma once

#include "model/unit_record.h"

// Wears the unit down for `points` movement points spent by a unit of the movement class.
// Draws, in order: rnd(0, roadCost - 1) for supply, rnd(0, roadCost - 1) and rnd(0, 4) for
// equipment, then per slot rnd(1, 100) and, when that is below the item count, rnd(0, 2).
void marchAttrition(CUnitType* unit, int points, int movementClass);

// rnd(0, roadCost - 1) is not 0: the random rounding of a step into march distance.
bool roundingCoin();
