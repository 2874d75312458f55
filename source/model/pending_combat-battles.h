// Stand-ins for the unit actions' target tests that the map orders and the planner call.
#pragma once

#include "model/unit_record.h"

// stand-in until the unit actions land: a ranged unit can fire at an enemy-held hex in range.
bool canFireOnHex(const CUnitType* unit, int column, int row);
// stand-in until the unit actions land: the special strikes.
bool canAttackBridgeAt(const CUnitType* unit, int column, int row);
bool canAttackAirfield(const CUnitType* unit, int column, int row);
bool canStrikePortAt(const CUnitType* unit, int column, int row);
