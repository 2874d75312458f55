// Stand-ins for the combat services the battle code calls before their owners land them.
#pragma once

#include <string>

#include "combat/battle_table.h"
#include "model/unit_record.h"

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
bool advanceAfterCombat(BattleLocation& battle, int force);
bool hasBombardingAttacker(const BattleLocation& battle);
bool hasNuclearAttacker(const BattleLocation& battle);
int startBombardmentBattle(BattleLocation& battle, int force, const int (&initialItems)[2], bool& fought,
                           std::string& report);
void postBattleRoundsNews(BattleLocation& battle, bool attackersRemain, bool defendersRemain, int rounds, int limit);

// ---- stand-in until the nuclear strikes are built (not assigned this round) ----
void resolveNuclearStrike(BattleLocation& battle, int force, std::string& report, int extraYield);

// ---- stand-in until the map display services are built (not assigned this round) ----
void selectNextUnitOrEndGame();

// ---- stand-in until the application shell's reports are built (not assigned this round) ----
// The debug option of the options file (situation-report "DEBUG:" lines).
bool debugReportsOn();
void sitrepLog(const std::string& line);
// Opens a battle report of the current player turn for the defending side.
void openTurnReport(const std::string& head, int side, int round, int column, int row);
