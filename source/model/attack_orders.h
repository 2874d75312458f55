// Attack orders, the fire and support tests and the fire ranges that the strength sums ask.
#pragma once

#include "model/unit_record.h"

// Statuses 10, 11, 25, 27, 28, 30.
bool isAttackStatus(int status);
// Inside the table, on the map, with equipment, in an attack status.
bool hasAttackOrder(const CUnitType* unit);
// The order stands and the unit could assault its own target now.
bool canExecuteAttackOrder(const CUnitType* unit);
// The hex the unit would attack: its own target when its order can be carried out or is still
// pending; otherwise, with `allowSearch`, the first hex of the 3 x 3 block around it (columns and
// rows in shuffled order, which draws random numbers) that it can assault. Both outputs are -1
// when there is none.
bool findAdjacentAttackHex(CUnitType* unit, int& outColumn, int& outRow, bool allowSearch);
// On the map with equipment, with an attack order on another hex.
bool isAttackingElsewhere(const CUnitType* unit, int column, int row);
// A ground assault on a neighbouring hex; with `store` the one-hex path to it is written for the map.
bool canAssaultHex(CUnitType* unit, int column, int row, bool store);
// The common preconditions of ranged fire at a hex.
bool mayOrderFireAt(const CUnitType* unit, int column, int row);
// The last precondition of fire and strikes: not arriving, beaten, gone or riding a transport.
bool statusAllowsRangedOrder(const CUnitType* unit);
// Whether a bombardment or headquarters unit fights by assault rather than by fire.
bool attacksByAssault(const CUnitType* unit);
bool canSupportAttackOn(const CUnitType* unit, int column, int row);
bool coastalArtilleryCanTarget(const CUnitType* unit, int column, int row);
// The unit's fire at the hex counts in the force's fire sum.
bool contributesFireAt(const CUnitType* unit, int column, int row);

// Largest effective range of the unit's weapons in hexes (no MAXRANGE cap); 0 for units that do
// not fire at range.
int unitMaxFireRange(const CUnitType* unit);
// The same limited by MAXRANGE when that is 0 or more.
int unitFireRange(const CUnitType* unit);
