// Battle services the air war and interdiction call that other combat files will provide.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "combat/attrition.h"
#include "combat/battle_roles.h"
#include "combat/combat_inventory.h"
#include "combat/fire_contributions.h"
#include "model/unit_record.h"

// stand-in until combat-support lands
// The air attack and air defence that one force's air list brings over a hex.
// The totals are 32-bit and saturate.
struct SupportTotals {
    std::uint8_t flag = 0;
    std::int32_t airAttack[2] = {0, 0};
    std::int32_t airDefence[2] = {0, 0};
};

// stand-in until combat-support lands
bool canSupportHex(const CUnitType* unit, int column, int row, bool certain, bool always);
// stand-in until combat-support lands
SupportTotals sumSupportStrength(int force, int column, int row, std::span<CUnitType* const> list,
                                 int excludedIndex, bool always);
// stand-in until combat-support lands
void antiAircraftContribution(const CUnitType* unit, int force, int distance, int kind, int& total);
// stand-in until combat-support lands
// The enemy fleet's bombardment of the hex of an interdicted ship; the joined units fire.
void fleetBombardmentOfHex(const std::vector<CUnitType*>& firers, int enemyForce, int column, int row,
                           bool outsideBattle);
// stand-in until combat-support lands
// One sea-interdiction aircraft fires its gunnery at the naval stack of a hex.
void fireAircraftAtNavalStack(CUnitType* aircraft, int column, int row, double rangeFraction, bool outsideBattle);
