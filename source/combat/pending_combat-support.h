// Battle-table operations that the combat support rules call.
#pragma once

#include "combat/pending_combat-fire.h"
#include "model/unit_record.h"

// stand-in until combat-battles lands
// Evaporates one naval-air unit of the hex that lost its deck; true when one went.
bool evaporateStrandedNavalAir(int column, int row);
// stand-in until combat-battles lands
// 100, 83 or 67.
int attackerCooperationLevel(int column, int row);
int defenderCooperationLevel(int column, int row);
