// The battle table of a combat phase: one record per battle, how attackers open and join battles,
// their order, their start round and preparation, cooperation and the defender's reserves.
#pragma once

#include <cstdint>
#include <vector>

#include "model/unit_record.h"

constexpr int kBattleRecords = 10000;
constexpr int kBattleAttackerSlots = 72;
constexpr int kBattleTargets = 9;
// Rounds in a player turn.
constexpr int kRoundsPerTurn = 10;

// Battle kinds: the attack status that opened the battle; 0 for an event strike.
enum BattleKind : int {
    kBattleEventStrike = 0,
    kBattleAttack = 10,
    kBattleNuclear = 25,
    kBattleBridge = 27,
    kBattleAirfield = 28,
    kBattlePort = 30,
};

// Cooperation levels of the units attacking or holding a hex.
constexpr int kCooperationFree = 100;
constexpr int kCooperationLimited = 83;
constexpr int kCooperationPoor = 67;

// One battle of the current combat phase.
//
// | field            | meaning                                                             |
// |------------------|---------------------------------------------------------------------|
// | column, row      | target hex; column 999 = free, or an event strike (row = event)     |
// | savedColumn/Row/Preparation | save area while the record points at a counter-battery hex |
// | preparation      | 0 = free record; 1..100 for a unit battle, 1 for an event strike    |
// | roundsFought     | rounds fought so far                                                |
// | startRound       | round of the turn at which the battle starts                        |
// | targets          | units of the hex taken as bombardment targets, with targetDamage    |
// | attackers        | attacker slots; null or a pointer outside the unit table is free    |
// | kind             | BattleKind                                                          |
struct BattleLocation {
    std::int32_t column = kOffMap;
    std::int32_t row = kOffMap;
    std::int32_t savedColumn = kOffMap;
    std::int32_t savedRow = kOffMap;
    std::int32_t savedPreparation = 0;
    std::int32_t preparation = 0;
    std::int32_t roundsFought = 0;
    std::int32_t startRound = 0;
    CUnitType* targets[kBattleTargets] = {};
    std::int32_t targetDamage[kBattleTargets] = {};
    CUnitType* attackers[kBattleAttackerSlots] = {};
    std::int32_t kind = 0;
};

extern BattleLocation battleTable[kBattleRecords];
// Battles of this phase, and the table position of the one being resolved.
extern int battleCount;
extern int currentBattleIndex;
// The phase's start round while the battles run; after them the median end round and then the
// new value of turnRoundsUsed.
extern int phaseEndRound;
// A computer side ended a phase without battles before using any round; the computer player
// reads and clears it.
extern std::uint8_t idleFirstPhase;

// Frees one record (column 999, no preparation, attackers, targets or kind).
void resetBattleRecord(BattleLocation& battle);
// Frees every record and forgets which hexes hold battles.
void resetBattleTable();
// The first free record, or null when the table is full.
BattleLocation* takeFreeBattleRecord();
// startRound + roundsFought, kept to a byte as the time marks store it.
int battleEndTime(const BattleLocation& battle);
// A slot holds a unit of the table.
bool isBattleAttacker(const CUnitType* slot);

// Status 11 counts as 10; an attack by coastal artillery, or by a seagoing naval unit on deep
// water, is a port attack (30); the special statuses are their own kind.
int battleKindForStatus(const CUnitType* unit, int status);
// Adds the unit to the battle of its kind at its target hex; true when it opened a new record.
// A full table or a full attacker list leaves the unit out of every battle.
bool addUnitToBattle(CUnitType* unit, int status);

// The round at which the force's attack on the hex can begin (at least turnRoundsUsed).
int battleStartRound(int force, int column, int row);
// While one lives, battleStartRound counts each force and hex once: it reads every unit's orders,
// and a pass over the unit panels, which changes none, asks the same in every panel it builds and
// draws. Scopes nest.
class BattleStartRoundsKept {
public:
    BattleStartRoundsKept();
    ~BattleStartRoundsKept();
    BattleStartRoundsKept(const BattleStartRoundsKept&) = delete;
    BattleStartRoundsKept& operator=(const BattleStartRoundsKept&) = delete;
};
// One attacker's part of that: the tenths of its turn it has used (its usable movement counted
// when the hex is on the map), -1 without an allowance.
long long attackerTurnShareUsed(const CUnitType* unit, bool hexOnMap);
// The start round from the largest share among the attackers (-1: there were none).
int startRoundFromLargestShare(long long largest);
// The name the panels use: the tenths of the turn before the side's attack on the hex can start.
inline int plannedCombatTime(int side, int column, int row) { return battleStartRound(side, column, row); }
// 0..100: how long the attackers need to get ready; draws from rnd.
int battlePreparation(const BattleLocation& battle);

// 27 -> 0, 28 -> 1, 30 -> 2, 25 -> 3, 10/11 -> 4, anything else -> 5.
int battleKindRank(int kind);
// Whether battle a (at table position ia) sorts before battle b (at ib): higher rank first, then
// the larger preparation, then the higher table position.
bool compareBattles(const BattleLocation& a, int ia, const BattleLocation& b, int ib);
// Sorts the first battleCount records; resolved from the last to the first, battles come by
// ascending rank, ascending preparation and then in the order they were opened.
void sortBattleTable();

// Units of the current side on the map with equipment that target the hex and can carry out
// their order now.
int countAttackersOnHex(int column, int row);
// 100, 83 or 67 from the loosest relation among the hex's attackers (either force) or among the
// units standing in the hex.
int attackerCooperationLevel(int column, int row);
// Whether a unit counts among the attackers of its target hex for that level.
bool isHexAttacker(const CUnitType* unit);
// The level from a set of attackers.
int cooperationAmong(const std::vector<const CUnitType*>& units);
inline int attackCooperationLevel(int column, int row) { return attackerCooperationLevel(column, row); }
int defenderCooperationLevel(int column, int row);
// The unit of the set whose relations to the others sum smallest; the first in table order on a
// tie; the null unit for an empty set.
CUnitType* attackLeadUnit(int column, int row);
CUnitType* hexLeadUnit(int column, int row);
// "FC", "LC" or "NC" for a cooperation level.
const char* cooperationTag(int level);

// Sends the force's tactical and local reserves to the nearest really assaulted battle hex.
void commitDefendingReserves(int force, int battles);
bool reserveCanJoinBattle(const CUnitType* unit, int column, int row);
