// Bombardment battles: bridge, airfield, port and plain bombardment fought round by round, with
// counter-battery fire, the round summary and the participant lines.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "combat/battle_resolution.h"
#include "combat/battle_table.h"
#include "model/unit_record.h"

// The attackers' fire at the battle hex by strength kind; only 0 (anti-armour), 6 (bombard) and
// 18 (anti-fortification) are written.
using BombardmentSums = std::array<std::int32_t, 122>;

// Starts the bombardment of a battle without nuclear attackers; 0 without effect when it cannot
// take place. `enemyCounts` holds the per-force counts of the battle; `happened` is set when it
// is fought and `line` receives the news heading. Answers the rounds fought.
int startBombardmentBattle(BattleLocation& battle, int force, const int (&enemyCounts)[2], bool& happened,
                           std::string& line);
int resolveBombardmentBattle(BattleLocation& battle, int force, std::string& line, bool isBridge, bool isAirfield,
                             bool isPort);
// 1 + the largest loss tolerance among the bombarding attackers that count.
int bombardmentRoundLimit(const BattleLocation& battle);
// The "Rounds(Start/Length/Total)" summary line of a battle.
void postBattleRoundsNews(BattleLocation& battle, bool attackersRemain, bool defendersRemain, int rounds, int limit);
BombardmentSums sumBombardmentStrengths(const BattleLocation& battle);
void enterBombardmentParticipants(BattleLocation& battle, int force, bool isAirfield);
// The "[FC, R%d]" participant line of a unit joining a bombardment.
void announceBattleParticipant(int force, CUnitType* unit, bool quiet);

bool hasBombardingAttacker(const BattleLocation& battle);
bool hasAirAttacker(const BattleLocation& battle);
bool hasNuclearAttacker(const BattleLocation& battle);

// Hex lookups over the attacker slots; (999, 999) when nothing is found.
void findCounterBatteryTargetHex(const BattleLocation& battle, int force, int& column, int& row, bool shipsOnly);
void findNearestAttackerHex(const BattleLocation& battle, int& column, int& row);
void findStrongestAttackerHex(const BattleLocation& battle, int force, int& column, int& row);

// The fire of a kind that the battle's defending artillery can put on (column, row).
int defenderCounterFireStrength(const BattleLocation& battle, int column, int row, int kind);
// Counter-battery fire on the first units of an attacking hex.
void counterBatteryAttrition(int column, int row, int strength, int defence);
// A coastal gun among the attackers, drawn at random; null when none.
CUnitType* pickCoastalArtilleryAttacker(const BattleLocation& battle);
