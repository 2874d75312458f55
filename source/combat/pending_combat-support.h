// Battle records, fire, attrition and engagement operations that the combat support rules call.
#pragma once

#include "model/unit_record.h"

// stand-in until combat-battles lands
// One battle of the combat phase.
struct BattleLocation {
    int column = kOffMap;
    int row = kOffMap;
    int savedColumn = kOffMap;
    int savedRow = kOffMap;
    int savedPreparation = 0;
    int preparation = 0;
    int roundsFought = 0;
    int startRound = 0;
    CUnitType* targets[9] = {};
    int targetDamage[9] = {};
    CUnitType* attackers[72] = {};
    int kind = 0;
};
// stand-in until combat-battles lands
bool evaporateStrandedNavalAir(int column, int row);
// stand-in until combat-battles lands
// 100, 83 or 67.
int attackerCooperationLevel(int column, int row);
int defenderCooperationLevel(int column, int row);
// stand-in until combat-battles lands
// The attacker of the hex that is best related to all the others; null when none.
CUnitType* attackLeadUnit(int column, int row);

// stand-in until combat-fire lands
void smiteUnit(CUnitType* unit, int attack, int fireKind, bool moraleA, bool outsideBattle, bool moraleB);
// stand-in until combat-fire lands
void setUnitBattleRole(CUnitType* unit, int write, bool skip);
// stand-in until combat-fire lands
void setBattleRoleLogged(const CUnitType* unit);
// stand-in until combat-fire lands
int densityLimitedStrength(int strength, int items, int factor);
// stand-in until combat-fire lands
int hexCombatPercent(int column, int row, const CUnitType* unit, int floor, bool subtractCarried, bool applyRate);
// stand-in until combat-fire lands
int waterBarrierPercent(int column, int row, int value);
// stand-in until combat-fire lands
void addToCombatInventory(CUnitType* unit, int mode);
// stand-in until combat-fire lands
// Loss bookkeeping of one type of a force: the inventory's damaged, destroyed and lost counters.
void addInventoryLosses(int force, int type, int damaged, int destroyed, int lost);
// stand-in until combat-fire lands
// Items of the unit's slot destroyed by fire (pool inventory, loss counters, turn report).
void applyEquipmentLoss(CUnitType* unit, int slot, int count);
// stand-in until combat-fire lands
bool retreatIsBlocked(const CUnitType* unit);
// stand-in until combat-fire lands
bool combatSupportReacts(const CUnitType* unit, int distance, bool certain, bool always);
// stand-in until combat-fire lands
void markHexUnitsEngaged(int column, int row, int role);
int markUnitEngaged(CUnitType* unit);
void markDefendersEngaged(BattleLocation& battle, int role);
void markAttackersEngaged(BattleLocation& battle, int role);
// stand-in until combat-fire lands
int defenderStrengthOfKind(const BattleLocation& battle, int kind, bool noReconBonus, bool skipShips, bool airOnly,
                           int extra);
// stand-in until combat-fire lands
void antiAircraftFireOnUnit(BattleLocation& battle, CUnitType* unit, bool attacking, bool atAirfield,
                            bool outsideBattle);
