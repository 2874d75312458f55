// Operations of other branches that the fire rules call, held here until their owners land.
#pragma once

#include <cstdint>

#include "combat/air_penetration.h"
#include "combat/retreat.h"
#include "combat/support_fire.h"
#include "engine/hex_entry.h"
#include "engine/move_path.h"
#include "engine/move_rules.h"
#include "engine/side_start_units.h"
#include "model/pending_combat-support.h"
#include "model/unit_record.h"

// stand-in until combat-battles lands: one battle of the combat phase.
constexpr int kBattleTargets = 9;
constexpr int kBattleAttackerSlots = 72;
struct BattleLocation {
    std::int32_t column;
    std::int32_t row;
    std::int32_t savedColumn;
    std::int32_t savedRow;
    std::int32_t savedPreparation;
    std::int32_t preparation;
    std::int32_t roundsFought;
    std::int32_t startRound;
    CUnitType* targets[kBattleTargets];
    std::int32_t targetDamage[kBattleTargets];
    CUnitType* attackers[kBattleAttackerSlots];
    std::int32_t kind;
};
// stand-in until combat-battles lands: the hex of the battle being fought, the number of battles
// of the phase and the index of the one being resolved.
extern int battleColumn;
extern int battleRow;
extern int battleCount;
extern int currentBattleIndex;
// stand-in until combat-battles lands.
int battleStartRound(int force, int column, int row);
// stand-in until combat-battles lands: the lead attacker of a target hex and the lead unit of a
// hex (the null unit when none).
CUnitType* attackLeadUnit(int column, int row);
CUnitType* hexLeadUnit(int column, int row);
// stand-in until combat-battles lands: evaporates one naval-air unit that lost its base; true
// when one was removed.
bool evaporateStrandedNavalAir(int column, int row);


// stand-in until the turn reports land: the current report's loss figure.
void addCombatNews(int force, int type, int count, int lossKind);
// stand-in until the equipment services land: accuracy in per cent at the hex.
int equipmentFireAccuracy(int type, int column, int row);
