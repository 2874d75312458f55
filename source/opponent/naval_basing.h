// Objectives of the computer player's ships (support of the formation at sea and on the coast)
// and the basing of its air units and helicopters.
#pragma once

#include "model/formation_record.h"
#include "model/unit_record.h"

// All for the selected unit (the unit being moved). Hexes come back as objectives with value 0;
// column 999 means none.
Objective navalSupportObjective();
Objective nearestSeaborneGroundUnit();
Objective nearestOwnAirBase();
Objective nearestOwnPort();

Objective airUnitObjective();
// Moves the selected air unit to the base within its movement that reaches most spotted targets.
void poRebaseAirUnit();
// Spotted enemy targets within the unit's fire range from a base at the hex; 0 when the hex is
// no usable base for it.
int airBaseThreatCount(const CUnitType* unit, int column, int row);

Objective helicopterObjective();
Objective helicopterBaseSearch();
int helicopterBaseQuality(const CUnitType* unit, int column, int row);

// The unit's maximum fire range, capped by its MAXRANGE field when that is 0 or more.
int limitedMaxFireRange(const CUnitType* unit);
// Rings a unit with the movement left can search: movement left / roadCost, roadCost taken as
// at least 1.
int movementRings(const CUnitType* unit);
