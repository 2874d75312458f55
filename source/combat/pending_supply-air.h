// Battle services the air war and interdiction call that other combat files will provide.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "combat/attrition.h"
#include "combat/battle_roles.h"
#include "combat/combat_inventory.h"
#include "combat/fire_contributions.h"
#include "combat/support_fire.h"
#include "model/unit_record.h"

// stand-in until combat-support lands
// The enemy fleet's bombardment of the hex of an interdicted ship; the joined units fire.
void fleetBombardmentOfHex(const std::vector<CUnitType*>& firers, int enemyForce, int column, int row,
                           bool outsideBattle);
// stand-in until combat-support lands
// One sea-interdiction aircraft fires its gunnery at the naval stack of a hex.
void fireAircraftAtNavalStack(CUnitType* aircraft, int column, int row, double rangeFraction, bool outsideBattle);
