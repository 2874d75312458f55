// Helicopter lift: the lift standing within reach of a unit, spending it ring by ring and giving
// it back.
#pragma once

#include "model/unit_record.h"

// The reach of a lifting unit (a unit whose helicopter lift strength is not 0); 0 otherwise.
int getAirmobileLiftRange(const CUnitType* unit);
// The reach when the lift of the unit's force within it covers the unit's lift weight, else 0.
int helicopterReach(const CUnitType* unit);
// The lift of the force's helicopters within reach of the hex, gathered until `need` is covered.
int scanRadiusForStrength(int column, int row, int force, int need);
// Spends the lift for the unit, nearest helicopters first, and records the uses in the lift log.
void spendHelicopterLift(const CUnitType* unit);
// Gives back the lift recorded in the lift log.
void releaseHelicopterLift();
