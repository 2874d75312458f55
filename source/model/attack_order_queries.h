// The order queries the map, the strength figures and the planner ask.
#pragma once

#include "model/unit_record.h"

// On the map with equipment, targeting this hex, and retreated or routed.
bool hasRetreatedFromHex(const CUnitType* unit, int column, int row);
// Standing nuclear strikes of the force (0 for any other force number).
int countNuclearAttackOrders(int force);

// Largest scaled anti-air range of the unit's items, MAXRANGE limited.
int unitAirDefenceRange(const CUnitType* unit);
// The reach used to plan artillery support, MAXRANGE limited.
int unitRangedSupportReach(const CUnitType* unit);
