// The one-hex path the map shows for an attack order.
#pragma once

#include "model/unit_record.h"

// Writes the target as the route's start and as a blocked first step, then an unset step.
void setAttackPathToHex(const CUnitType* unit, int column, int row);
