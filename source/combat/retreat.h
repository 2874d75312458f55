// Retreats after combat and forced retreats.
//
// Incomplete: the retreat rules belong to the combat support issue; until then a unit cannot retreat and
// stays.
#pragma once

#include "model/unit_record.h"

// Tries to move the unit out of its hex; toward (column, row) when given, 999 for anywhere.
// True when it left.
bool attemptRetreat(CUnitType* unit, int towardColumn, int towardRow);
