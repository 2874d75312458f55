// Stand-ins for the combat services the battle code calls before their owners land them.
#pragma once

#include <array>
#include <string>

#include "combat/battle_table.h"
#include "model/unit_record.h"

// ---- stand-in until combat-fire lands (battle fire contributions and defensive fire) ----
int attackDirectionCount(const BattleLocation& battle);
int countAttackerItems(const BattleLocation& battle);
int countHexItems(int column, int row);
int attackerStrengthOfKind(const BattleLocation& battle, int force, int kind, int roundOffset, bool adjacentOnly);
int defenderStrengthOfKind(const BattleLocation& battle, int kind, bool noReconBonus, bool skipShips, bool airOnly,
                           int extra);
int supportFireFromForce(int force, int column, int row, int side, int keepMark, bool spendSupply, bool quiet,
                         int role);
// The sums by strength kind that combat support fills (entries 0..6 and 18 are read).
using BombardmentSums = std::array<int, 122>;
void commitCombatSupport(BattleLocation& battle, BombardmentSums& profile, int force, int side, bool minimalOnly,
                         bool skipSupply);
void antiAircraftFireOnAttackers(BattleLocation& battle);
void defensiveFireOnAttackers(BattleLocation& battle, int strength, int kind, int survivability);
void markAttackDirections(BattleLocation& battle);
void bringCommittedReservesIntoBattle(BattleLocation& battle, int force);
bool battleHasPendingAttacker(const BattleLocation& battle);
void spendHexDefenderSupply(BattleLocation& battle, bool fullCost, bool none, bool skipShips);
void raiseHexUnitsProficiency(BattleLocation& battle, bool skipShips);
void enterHexUnitsInInventory(BattleLocation& battle, bool skipShips);

// ---- stand-in until combat-fire lands (equipment-level fire, attrition and battle roles) ----
void resetCombatInventoryCounters();
void computeMaxShotsPerTarget();
int combatLossPercent(int force);
void clearEngagedFlags();
void clearBattleRoleLogged();
void setUnitBattleRole(CUnitType* unit, int role, int extra);
bool hasFullCommandPartner(const CUnitType* unit, int mode, int column, int row);

// ---- stand-in until combat-support lands (retreat, support, advance, bombardment) ----
void fireOnHexStack(int column, int row, int attack, int kind, int defence, bool airOnly, bool includeNaval,
                    bool outsideBattle, bool moraleB);
void resetRetreatedUnits(int column, int row);
int strengthMixPercent(int force, int column, int row, int mode);
int assaultOddsPercent(int column, int row);
bool battleHasNoReadyAttacker(const BattleLocation& battle);
void callOffReadyAttackers(BattleLocation& battle);
void rebaseHexAirUnits(int column, int row);
void retreatSeagoingNavalUnits(int column, int row);
void evaporateAirAndNavalUnits(int column, int row);
void withdrawNavalFromBattle(int column, int row);
int entrenchmentSuppression(int column, int row, int weight);
bool retreatHexStack(int column, int row, int rounds, int entry, bool& evaporated);
void clearHexHeld(int column, int row);
bool noEnemyAttackerReady(int column, int row);
int hexPassivePercent(int column, int row);
bool advanceAfterCombat(BattleLocation& battle, int force);
bool hasBombardingAttacker(const BattleLocation& battle);
bool hasNuclearAttacker(const BattleLocation& battle);
int startBombardmentBattle(BattleLocation& battle, int force, const int (&initialItems)[2], bool& fought,
                           std::string& report);
void postBattleRoundsNews(BattleLocation& battle, bool attackersRemain, bool defendersRemain, int rounds, int limit);

// ---- stand-in until the nuclear strikes are built (not assigned this round) ----
void resolveNuclearStrike(BattleLocation& battle, int force, std::string& report, int extraYield);

// ---- stand-in until the map display services are built (not assigned this round) ----
void markHexBattle(int column, int row, int force);
int hexNavalAirCapacity(int column, int row, int mode);
int countNavalAirUnits(int column, int row);
void selectNextUnitOrEndGame();

// ---- stand-in until the application shell's reports are built (not assigned this round) ----
// The debug option of the options file (situation-report "DEBUG:" lines).
bool debugReportsOn();
void sitrepLog(const std::string& line);
// Opens a battle report of the current player turn for the defending side.
void openTurnReport(const std::string& head, int side, int round, int column, int row);
