// Dividing a unit into two or three sub-units and recombining them into the unit they came from.
#pragma once

#include "model/hex_map.h"
#include "model/unit_record.h"

// A unit with equipment divided from another (its PARENT is not itself) and not itself divided.
bool isDividedSubUnit(const CUnitType* unit);
// The unit named by PARENT; the null unit for an index outside the table.
CUnitType* getParentUnit(const CUnitType* unit);
// Other units of the same force whose PARENT names this one (0 for a unit that is not valid).
int countSubUnits(const CUnitType* unit);

bool canDivideUnit(const CUnitType* unit);
bool canRecombineUnit(const CUnitType* unit);

// Divides into the number of sub-units the player picks (3 without `ask`) and answers the first
// sub-unit; the unit itself when the player cancels or the force has no room.
CUnitType* divideUnit(CUnitType* unit, bool redraw, bool ask);
// Recombines every sub-unit of the unit's parent at the unit's hex and answers the parent; the
// unit itself when its parent is not valid or has no sub-units.
CUnitType* recombineUnit(CUnitType* unit, bool redraw);
// The key command and context menu entry: recombines when it can, else divides (asking).
CUnitType* divideOrRecombine(CUnitType* unit, bool redraw);

// The hex between the selected unit and its fellow sub-units; column and row 999 when none.
void getSubunitsCenterHex(int& column, int& row);
