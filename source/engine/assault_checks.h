// Whether a unit can assault a hex now, and the attack-order questions that turn on it: the step
// into the hex is priced by the move rules, so these live with the rules.
#pragma once

#include "model/unit_record.h"

// A ground assault on a neighbouring hex; with `store` the one-hex path to it is written for the map.
bool canAssaultHex(CUnitType* unit, int column, int row, bool store);
// The order stands and the unit could assault its own target now.
bool canExecuteAttackOrder(const CUnitType* unit);
// In an attack status whose order cannot be carried out now.
bool hasPendingAttackOrder(const CUnitType* unit);
// The target row is `row` (callers compare the column themselves).
bool hasAttackTargetRow(const CUnitType* unit, int row);
bool hasAttackTargetRowExecutable(const CUnitType* unit, int row);
// The hex the unit would attack: its own target when its order can be carried out or is still
// pending; otherwise, with `allowSearch`, the first hex of the 3 x 3 block around it (columns and
// rows in shuffled order, which draws random numbers) that it can assault. Both outputs are -1
// when there is none.
bool findAdjacentAttackHex(CUnitType* unit, int& outColumn, int& outRow, bool allowSearch);

// Units of the force whose attack order on the hex cannot be carried out yet.
int countUnitsTargetingHex(int column, int row, int force);
// A present unit of the side to move that is not an air unit stands on deep water with an attack
// order on the hex that it can carry out.
bool hexAttackedFromDeepWater(int column, int row);
