// Combat operations that the overrun and hex entry call, held here until their own code lands.
#pragma once

#include <cstdint>

#include "combat/attrition.h"
#include "combat/battle_roles.h"
#include "combat/combat_inventory.h"
#include "combat/fire_contributions.h"
#include "combat/pending_combat-fire.h"
#include "model/unit_record.h"

// stand-in until combat-support lands
// Air units rebase, ships retreat, and the air and naval units still there are lost.
void clearAirAndNavalUnits(int column, int row);
// The defenders of the hex held against an overrun: the force of its top unit is overrun-checked.
void markHexHeld(int column, int row);
// The stack of the hex takes fire of a kind against the defence.
void fireOnHexStack(int column, int row, int attack, int fireKind, int defence, bool airOnly, bool includeNaval,
                    bool outsideBattle, bool moraleB);

// stand-in until combat-battles lands
// Code 2 aborts every attack order of the force on the hex.
void changeAttackOrders(int force, int column, int row, int code);
