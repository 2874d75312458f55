// The battle table of a combat phase: opening and joining battles, their order, start round,
// preparation, cooperation and the defender's reserves.
#include "combat/battle_table.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "combat/defender_withdrawal.h"
#include "combat/fire_contributions.h"
#include "engine/assault_checks.h"
#include "model/unit_relations.h"
#include "engine/move_path.h"
#include "engine/movement_costs.h"
#include "engine/side_start_units.h"
#include "engine/weather.h"
#include "model/attack_orders.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/hex_stacks.h"
#include "model/movement_allowance.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "model/unit_classes.h"
#include "model/unit_quality.h"
#include "model/unit_record.h"
#include "model/unit_table.h"

// Collects the attack orders of a phase into battle records, orders the records and sends
// defending reserves towards them. addUnitToBattle looks up a unit's target hex in battlesByHex
// and either joins the battle of the same kind or takes a free record; sortBattleTable later moves
// the records and rebuilds that index. A preparation of 0 marks a record as free, so
// addUnitToBattle keeps it at 1 or more. Lead units and cooperation levels rest on unitRelation
// between pairs of units, where 0 is the closest relation and 2 the loosest.
BattleLocation battleTable[kBattleRecords];
int battleCount = 0;
int currentBattleIndex = 0;
int phaseEndRound = 0;
std::uint8_t idleFirstPhase = 0;

namespace {

// Open unit battles by target hex, so that each attacker finds its battle without walking the
// 10,000 records. Every entry is checked against its record before it is trusted.
std::unordered_map<std::uint64_t, std::vector<int>> battlesByHex;
// No record before this one is free.
int firstFreeHint = 0;

// Both halves pass through 32 unsigned bits, so a negative row cannot spill into the column half.
// Column 3, row 5 gives 0x0000000300000005.
std::uint64_t hexKey(int column, int row)
{
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(column)) << 32) | static_cast<std::uint32_t>(row);
}

bool onMapWithEquipment(const CUnitType* unit)
{
    return isUnitInTable(unit) && isUnitOnMap(unit) && unitHasEquipment(unit);
}

bool targets(const CUnitType* unit, int column, int row)
{
    return unit->targetColumn == column && unit->targetRow == row;
}

CUnitType** firstFreeAttackerSlot(BattleLocation& battle)
{
    for (CUnitType*& slot : battle.attackers)
        if (!isBattleAttacker(slot))
            return &slot;
    return nullptr;
}

// The units that prepare the battle: valid on the map, with an attack order on its hex.
std::vector<const CUnitType*> preparingAttackers(const BattleLocation& battle)
{
    std::vector<const CUnitType*> units;
    for (const CUnitType* unit : battle.attackers)
        if (isBattleAttacker(unit) && isValidUnit(unit) && hasAttackOrder(unit) &&
            targets(unit, battle.column, battle.row))
            units.push_back(unit);
    return units;
}

// Stops once a 2 turns up, since nothing looser is told apart later. A set of one unit or none has
// no pairs and gives 0, which cooperationFromRelation turns into free cooperation.
int largestRelation(const std::vector<const CUnitType*>& units)
{
    int largest = 0;
    for (std::size_t i = 0; i < units.size() && largest < 2; ++i)
        for (std::size_t j = i + 1; j < units.size(); ++j)
            largest = std::max(largest, unitRelation(units[i], units[j]));
    return largest;
}

int cooperationFromRelation(int relation)
{
    return relation == 0 ? kCooperationFree : relation == 1 ? kCooperationLimited : kCooperationPoor;
}

std::vector<const CUnitType*> hexAttackers(int column, int row)
{
    std::vector<const CUnitType*> units;
    for (int i = 0; i < kUnitCount; ++i) {
        const CUnitType* unit = unitAt(i);
        if (targets(unit, column, row) && isHexAttacker(unit))  // the cheap test first: few units aim here
            units.push_back(unit);
    }
    return units;
}

std::vector<const CUnitType*> hexDefenders(int column, int row)
{
    std::vector<const CUnitType*> units;
    forEachUnitInHex(column, row, [&](CUnitType* unit) {
        if (onMapWithEquipment(unit))
            units.push_back(unit);
    });
    return units;
}

CUnitType* leadOf(const std::vector<const CUnitType*>& units)
{
    const CUnitType* lead = nullUnit;
    int best = 0;
    for (const CUnitType* unit : units) {
        int sum = 0;
        for (const CUnitType* other : units)
            sum += unitRelation(unit, other);
        // The index decides ties because hexDefenders lists units in stack order, not table order;
        // without it the lead could change with the stacking.
        if (lead == nullUnit || sum < best || (sum == best && getUnitIndex(unit) < getUnitIndex(lead))) {
            lead = unit;
            best = sum;
        }
    }
    return const_cast<CUnitType*>(lead);
}

}  // namespace

// Only the fields cleared here start afresh: row, startRound, roundsFought and the saved fields
// keep their old values. The hex index is not touched either, which is why addUnitToBattle checks
// a record again before joining it.
void resetBattleRecord(BattleLocation& battle)
{
    battle.column = kOffMap;
    battle.preparation = 0;
    for (CUnitType*& slot : battle.attackers)
        slot = nullptr;
    for (int i = 0; i < kBattleTargets; ++i) {
        battle.targets[i] = nullptr;
        battle.targetDamage[i] = 0;
    }
    battle.kind = 0;
    // Freeing a record below firstFreeHint pulls the hint down, or takeFreeBattleRecord would skip
    // it. A record that is not part of battleTable leaves the hint alone.
    const int index = static_cast<int>(&battle - battleTable);
    if (index >= 0 && index < kBattleRecords)
        firstFreeHint = std::min(firstFreeHint, index);
}

void resetBattleTable()
{
    for (BattleLocation& battle : battleTable)
        resetBattleRecord(battle);
    battlesByHex.clear();
    firstFreeHint = 0;
    battleCount = 0;
}

BattleLocation* takeFreeBattleRecord()
{
    for (int i = std::max(firstFreeHint, 0); i < kBattleRecords; ++i) {
        if (battleTable[i].preparation == 0) {
            // The hint stays on the returned record, not behind it: until the caller gives it a
            // preparation, a second call returns the same one.
            firstFreeHint = i;
            return &battleTable[i];
        }
    }
    firstFreeHint = kBattleRecords;
    return nullptr;
}

int battleEndTime(const BattleLocation& battle)
{
    return static_cast<std::uint8_t>(battle.startRound + battle.roundsFought);
}

bool isBattleAttacker(const CUnitType* slot)
{
    return slot != nullptr && isUnitInTable(slot);
}

int battleKindForStatus(const CUnitType* unit, int status)
{
    if (status != kStatusAttack && status != kStatusLimitedAttack)
        return status;
    if (isCoastalArtilleryUnit(unit))
        return kBattlePort;
    // The water that counts is in the target hex, not where the ship lies.
    if (isSeagoingNavalUnit(unit) && makeHexRef(unit->targetColumn, unit->targetRow).hexHasDeepWater())
        return kBattlePort;
    return kBattleAttack;
}

bool addUnitToBattle(CUnitType* unit, int status)
{
    if (!isUnitInTable(unit))
        return false;
    const int kind = battleKindForStatus(unit, status);
    const int column = unit->targetColumn;
    const int row = unit->targetRow;
    std::vector<int>& atHex = battlesByHex[hexKey(column, row)];
    // An index may be out of date, as its record can have been freed and taken for another hex or
    // kind, so kind and hex are compared again.
    for (const int index : atHex) {
        BattleLocation& battle = battleTable[index];
        if (battle.preparation != 0 && battle.kind == kind && battle.column == column && battle.row == row) {
            if (CUnitType** slot = firstFreeAttackerSlot(battle)) {
                *slot = unit;
                // A record must never look free while it holds a battle.
                battle.preparation = std::max(1, battlePreparation(battle));
            }
            // False covers both a unit that joined and one turned away by a full record; no second
            // record is opened for the same hex and kind.
            return false;
        }
    }
    BattleLocation* battle = takeFreeBattleRecord();
    if (battle == nullptr)
        return false;
    battle->attackers[0] = unit;
    battle->column = column;
    battle->row = row;
    battle->kind = kind;
    battle->preparation = 1;  // taken before the draws, so the record is never seen free
    // Opening and joining both draw from rnd through battlePreparation, so the order in which
    // units are added affects the outcome.
    battle->preparation = std::max(1, battlePreparation(*battle));
    atHex.push_back(static_cast<int>(battle - battleTable));
    ++battleCount;
    return true;
}

namespace {

struct KeptStartRound {
    int force;
    int column;
    int row;
    int round;
};

// Depth of the living BattleStartRoundsKept scopes; answers are remembered only while it is above
// 0.
int startRoundScopes = 0;

std::vector<KeptStartRound>& keptStartRounds()
{
    static std::vector<KeptStartRound> kept;
    return kept;
}

// An off-map hex asks about the force as a whole: each of its units with an attack order counts,
// whatever its target. A force other than 0 or 1 gets turnRoundsUsed.
int countBattleStartRound(int force, int column, int row)
{
    const bool onMap = isOnMap(column, row);
    long long largest = -1;
    const int first = force == 1 ? kUnitsPerForce : 0;
    if (force != 0 && force != 1)
        return turnRoundsUsed;
    for (int i = first; i < first + kUnitsPerForce; ++i) {
        const CUnitType* unit = unitAt(i);
        if ((onMap && !targets(unit, column, row)) || !hasAttackOrder(unit))
            continue;
        largest = std::max(largest, attackerTurnShareUsed(unit, onMap));
    }
    return startRoundFromLargestShare(largest);
}

}  // namespace

int battleStartRound(int force, int column, int row)
{
    if (startRoundScopes == 0)
        return countBattleStartRound(force, column, row);
    auto& kept = keptStartRounds();
    for (const KeptStartRound& k : kept)
        if (k.force == force && k.column == column && k.row == row)
            return k.round;
    const int round = countBattleStartRound(force, column, row);
    kept.push_back({force, column, row, round});
    return round;
}

BattleStartRoundsKept::BattleStartRoundsKept()
{
    ++startRoundScopes;
}

BattleStartRoundsKept::~BattleStartRoundsKept()
{
    // Only the outermost scope drops the answers, so the end of an inner one does not cost the
    // outer pass its results.
    if (--startRoundScopes == 0)
        keptStartRounds().clear();
}

long long attackerTurnShareUsed(const CUnitType* unit, bool hexOnMap)
{
    const long long full = unit->fullMovement;
    if (full == 0)
        return -1;
    const long long usable = hexOnMap ? getUnitUsableMovement(unit) : unit->movementLeft;
    // The tenths round down: 200 allowed and 130 usable give 70 * 10 / 200 = 3.
    return (full - usable) * 10 / full;
}

int startRoundFromLargestShare(long long largest)
{
    if (largest < 0)
        return turnRoundsUsed;
    // The attack cannot start before the round the turn has reached: a share of 3 with
    // turnRoundsUsed 5 gives 5. The clamp keeps an extreme share within an int.
    return static_cast<int>(std::clamp<long long>(std::max<long long>(largest, turnRoundsUsed), -1000000, 1000000));
}

// Take one unit from one direction with loss tolerance 1, no hindrance, a passed communications
// roll, 100 movement and 60 usable. Then sum is 2, p = 2 * (40 + 100 + 1) / 101 = 2, the relation
// step adds 3 * 2 / 5 = 1, and the last draw gives 3 to 5. Units that have spent their movement
// nearly double the time. With no preparing units the result can be 0, so addUnitToBattle raises
// it to 1.
int battlePreparation(const BattleLocation& battle)
{
    const std::vector<const CUnitType*> units = preparingAttackers(battle);
    const HexRef battleHex = makeHexRef(battle.column, battle.row);
    const int battleWeather = hexWeatherCode(battle.column, battle.row);
    long long sum = 0;
    long long full = 0;
    long long used = 0;
    for (const CUnitType* unit : units) {
        const HexRef here = unitHexRef(unit);
        sum += getUnitLossTolerance(unit) + 1;
        const int weather = hexWeatherCode(unit->column, unit->row);
        if (weather == 2 || weather == 4 || battleWeather == 2 || battleWeather == 4)
            ++sum;
        if (here.hexHasRiverOrCanal() || here.isMuddy() || battleHex.isMuddy())
            ++sum;
        const int roll = communicationsRoll(unit);  // the roll comes before the draw
        if (rnd(1, 100) > roll)
            ++sum;
        full += unit->fullMovement;
        used += static_cast<long long>(unit->fullMovement) - getUnitUsableMovement(unit);
    }
    const long long directions = std::max(1, attackDirectionCount(battle));
    // A hostile file may carry huge or negative allowances: the sums stay in 64 bits and the
    // divisor is kept positive.
    const long long divisor = std::max<long long>(full + 1, 1);
    long long p = (directions - 1 + sum) * (used + full + 1) / divisor;
    const int relation = largestRelation(units);
    // Before rounding, relation 0 multiplies by 1.6, relation 1 by 1.8 and relation 2 by 2.
    p += (relation + 3) * p / 5;
    p += rnd(0, 2);
    return static_cast<int>(std::clamp<long long>(p, 0, 100));
}

int battleKindRank(int kind)
{
    switch (kind) {
    case kBattleBridge: return 0;
    case kBattleAirfield: return 1;
    case kBattlePort: return 2;
    case kBattleNuclear: return 3;
    case kStatusAttack:
    case kStatusLimitedAttack: return 4;
    default: return 5;
    }
}

// The table position settles ties, so no two battles compare equal and std::sort, which is not
// stable, still gives one fixed order. Otherwise equal battles at positions 3 and 7 sort as 7, 3.
bool compareBattles(const BattleLocation& a, int ia, const BattleLocation& b, int ib)
{
    const int ra = battleKindRank(a.kind);
    const int rb = battleKindRank(b.kind);
    if (ra != rb)
        return ra > rb;
    if (a.preparation != b.preparation)
        return a.preparation > b.preparation;
    return ia > ib;
}

void sortBattleTable()
{
    const int count = std::clamp(battleCount, 0, kBattleRecords);
    if (count < 2)
        return;
    // Each copy carries its old position, because the comparison needs it while the copies are
    // being moved about.
    std::vector<std::pair<BattleLocation, int>> records;
    records.reserve(count);
    for (int i = 0; i < count; ++i)
        records.emplace_back(battleTable[i], i);
    std::sort(records.begin(), records.end(), [](const auto& x, const auto& y) {
        return compareBattles(x.first, x.second, y.first, y.second);
    });
    for (int i = 0; i < count; ++i)
        battleTable[i] = records[i].first;
    // The hex index points at positions that have moved.
    battlesByHex.clear();
    // Event strikes stay out of the index: their row holds an event, not a map row.
    for (int i = 0; i < count; ++i)
        if (battleTable[i].preparation != 0 && battleTable[i].kind != kBattleEventStrike)
            battlesByHex[hexKey(battleTable[i].column, battleTable[i].row)].push_back(i);
}

int countAttackersOnHex(int column, int row)
{
    const int first = currentSide == 1 ? kUnitsPerForce : 0;
    int count = 0;
    for (int i = first; i < first + kUnitsPerForce; ++i) {
        const CUnitType* unit = unitAt(i);
        if (onMapWithEquipment(unit) && targets(unit, column, row) && canExecuteAttackOrder(unit))
            ++count;
    }
    return count;
}

int attackerCooperationLevel(int column, int row) { return cooperationAmong(hexAttackers(column, row)); }

// The order first: most units have none.
bool isHexAttacker(const CUnitType* unit) { return hasAttackOrder(unit) && onMapWithEquipment(unit); }

int cooperationAmong(const std::vector<const CUnitType*>& units)
{
    return cooperationFromRelation(largestRelation(units));
}

int defenderCooperationLevel(int column, int row)
{
    return cooperationFromRelation(largestRelation(hexDefenders(column, row)));
}

CUnitType* attackLeadUnit(int column, int row) { return leadOf(hexAttackers(column, row)); }

CUnitType* hexLeadUnit(int column, int row) { return leadOf(hexDefenders(column, row)); }

const char* cooperationTag(int level)
{
    return level == kCooperationFree ? "FC" : level == kCooperationLimited ? "LC" : "NC";
}

// A tactical reserve must be able to pay the way to the battle hex from its remaining movement; a
// local reserve only has to pass checkUnitEntry.
bool reserveCanJoinBattle(const CUnitType* unit, int column, int row)
{
    if (!isGroundUnit(unit) || isAttackHelicopterUnit(unit))
        return false;
    const int status = unitStatus(unit);
    if (status == kStatusTacticalReserve) {
        if (isHeadquartersUnit(unit) || isBombardmentUnit(unit))
            return false;
        const MoveCost cost = landMoveCostForUnit(unit, unit->column, unit->row, column, row, true);
        return cost.effectiveCost <= unit->movementLeft;
    }
    if (status == kStatusLocalReserve)
        return checkUnitEntry(const_cast<CUnitType*>(unit), column, row, 0);
    return false;
}

// Works in three passes: old targets are wiped, each reserve is aimed at its nearest battle, and
// only then do statuses change. Committing during the second pass would make reserveCanJoinBattle
// refuse the unit for a nearer battle found later. A reserve that can join no battle keeps its
// reserve status.
void commitDefendingReserves(int force, int battles)
{
    if (force != 0 && force != 1)
        return;
    const int first = force * kUnitsPerForce;
    for (int i = first; i < first + kUnitsPerForce; ++i) {
        CUnitType* unit = unitAt(i);
        const int status = unitStatus(unit);
        if (onMapWithEquipment(unit) && (status == kStatusTacticalReserve || status == kStatusLocalReserve))
            unit->targetColumn = kOffMap;
    }
    // Runs in the order in which the battles are resolved. As only a strictly shorter distance
    // replaces a target, the battle resolved first wins a tie.
    for (int b = std::min(battles, kBattleRecords) - 1; b >= 0; --b) {
        const int column = battleTable[b].column;
        const int row = battleTable[b].row;
        if (noEnemyAttackerReady(column, row))
            continue;
        for (int i = first; i < first + kUnitsPerForce; ++i) {
            CUnitType* unit = unitAt(i);
            if (!onMapWithEquipment(unit) || !reserveCanJoinBattle(unit, column, row))
                continue;
            const int distance = hexDistanceAccumulate(unit->column, unit->row, column, row);
            const bool hasTarget = isOnMap(unit->targetColumn, unit->targetRow);
            if (!hasTarget ||
                distance < hexDistanceAccumulate(unit->column, unit->row, unit->targetColumn, unit->targetRow)) {
                unit->targetColumn = column;
                unit->targetRow = row;
            }
        }
    }
    for (int i = first; i < first + kUnitsPerForce; ++i) {
        CUnitType* unit = unitAt(i);
        if (!onMapWithEquipment(unit) || !isOnMap(unit->targetColumn, unit->targetRow))
            continue;
        // Units with attack orders also have a target on the map, so the status is tested again
        // before a unit is committed.
        const int status = unitStatus(unit);
        if (status != kStatusTacticalReserve && status != kStatusLocalReserve)
            continue;
        unit->status = status == kStatusTacticalReserve ? kStatusTacticalReserveCommitted : kStatusLocalReserveCommitted;
        if (isAirUnit(unit) || isHelicopterUnit(unit))
            notifyUnitChanged(i);
    }
}
