// The fire steps of a battle round: the strength each side brings of a kind, fire on attackers
// at the hexside and on attacking aircraft, support fire, combat support and committed reserves
// joining, attack directions, and the marking, inventory, proficiency and supply of participants.
#pragma once

#include <cstdint>
#include "combat/battle_table.h"
#include "model/unit_record.h"

// Marks the unit engaged (unless exempt) and books its items as engaged; answers the flags.
std::uint32_t markUnitEngaged(CUnitType* unit);
void markDefendersEngaged(const BattleLocation& battle, int role);
void markAttackersEngaged(const BattleLocation& battle, int role);
void markHexUnitsEngaged(int column, int row, int role);

// An attacker slot whose unit is on the map with equipment, holds an attack order and targets the
// battle hex.
bool isBattleAttacker(const BattleLocation& battle, const CUnitType* unit);

int attackerStrengthOfKind(const BattleLocation& battle, int force, int kind, int roundOffset, bool adjacentOnly);
int defenderStrengthOfKind(const BattleLocation& battle, int kind, bool noReconBonus, bool skipShips, bool airOnly,
                           int extra);

// The defenders' fire back at the adjacent attackers.
void defensiveFireOnAttackers(const BattleLocation& battle, int strength, int kind, int defence);
// The attrition that defensive fire of `strength` against `defence` gives (draws only when the
// ratio is below 1).
int defensiveFireAttrition(int strength, int defence);

void antiAircraftFireOnAttackers(const BattleLocation& battle);
void antiAircraftFireOnUnit(const BattleLocation& battle, CUnitType* unit, bool attacking, bool atAirfield,
                            bool outsideBattle);

// Neighbours of the battle hex holding an attacker, at least 1.
int attackDirectionCount(const BattleLocation& battle);
void markAttackDirections(const BattleLocation& battle);
// The attacker's and defenders' direction bits for a direction code of hexDirection.
std::uint32_t attackerDirectionBit(int directionCode);
std::uint32_t defenderDirectionBit(int directionCode);

int supportFireFromForce(int force, int column, int row, int side, bool keepMark, bool spendSupply, bool quiet,
                         int role);
// Fills sums[0..6] and sums[18] (the rest cleared); `sums` has kBombardmentSumCount entries.
constexpr int kBombardmentSumCount = 22;
void commitCombatSupport(const BattleLocation& battle, int* sums, int force, int side, bool minimalOnly,
                         bool skipSupply);
bool combatSupportReacts(const CUnitType* unit, int distance, bool certain, bool always);

void bringCommittedReservesIntoBattle(const BattleLocation& battle, int force);
bool battleHasPendingAttacker(const BattleLocation& battle);

int countAttackerItems(const BattleLocation& battle);
int countHexItems(int column, int row);

void enterHexUnitsInInventory(const BattleLocation& battle, bool skipShips);
void enterHexGroundUnitsInInventory(int column, int row);
void raiseHexUnitsProficiency(const BattleLocation& battle, bool skipShips);
void spendHexDefenderSupply(const BattleLocation& battle, bool fullCost, bool none, bool skipShips);
