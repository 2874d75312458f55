// Combat operations that the overrun and hex entry call, held here until their own code lands.
#pragma once

#include <cstdint>

#include "combat/attrition.h"
#include "combat/battle_roles.h"
#include "combat/combat_inventory.h"
#include "combat/defender_withdrawal.h"
#include "combat/fire_contributions.h"
#include "combat/pending_combat-fire.h"
#include "combat/retreat.h"
#include "model/unit_record.h"

// stand-in until combat-battles lands
// Code 2 aborts every attack order of the force on the hex.
void changeAttackOrders(int force, int column, int row, int code);
