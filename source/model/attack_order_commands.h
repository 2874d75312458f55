// Giving and withdrawing attack orders, and the order queries the map and the planner ask.
#pragma once

#include "model/unit_record.h"

// In an attack status whose order cannot be carried out now.
bool hasPendingAttackOrder(const CUnitType* unit);
// The target row is `row` (callers compare the column themselves).
bool hasAttackTargetRow(const CUnitType* unit, int row);
bool hasAttackTargetRowExecutable(const CUnitType* unit, int row);
// On the map with equipment, targeting this hex, and retreated or routed.
bool hasRetreatedFromHex(const CUnitType* unit, int column, int row);
// Standing nuclear strikes of the force (0 for any other force number).
int countNuclearAttackOrders(int force);

// Gives an attack order on the hex; `requested` 11 asks for a limited attack.
void setUnitAttackTarget(CUnitType* unit, int column, int row, int requested);
// Withdraws the order; with `restorePrevious` the unit returns to its status before the order.
void abortUnitAttack(CUnitType* unit, bool restorePrevious);

// Largest scaled anti-air range of the unit's items, MAXRANGE limited.
int unitAirDefenceRange(const CUnitType* unit);
// The reach used to plan artillery support, MAXRANGE limited.
int unitRangedSupportReach(const CUnitType* unit);
