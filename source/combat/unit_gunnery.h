// Unit gunnery at a battle hex: the shot-by-shot fire of ships, coastal guns, aircraft against
// ships, and counter-battery fire.
#pragma once

#include <string>
#include <vector>

#include "combat/battle_resolution.h"
#include "combat/battle_table.h"
#include "model/unit_record.h"

// What one slot's fire did to one target unit; entries are matched by the target's full name.
struct GunneryTallyEntry {
    std::string name;
    int damagePoints = 0;
    bool critical = false;
};
using GunneryTally = std::vector<GunneryTallyEntry>;

// Every slot of `firer` that reaches the battle hex fires its shots at the battle's units.
// `rangeFraction` (0..1) is the share of a hex's width used as range between adjacent hexes.
void fireUnitAtBattleHex(BattleLocation& battle, CUnitType* firer, bool counterBattery, bool announce,
                         float rangeFraction, int pickOption, bool outsideBattle);
// Adds one shot's result: the naval damage points and lost items of `target` since the state
// before the shot.
void tallyGunneryDamage(int damageBefore, int itemsBefore, GunneryTallyEntry& entry, bool critical,
                        const CUnitType* target);
