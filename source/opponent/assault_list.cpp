// The computer player's assault list: filled from the side's attack orders, timed, scored and
// ordered for choosing, and the operations that put one unit into an attack.
#include "opponent/assault_list.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <vector>

#include "combat/attacker_sums.h"
#include "combat/battle_table.h"
#include "combat/converging_attacks.h"
#include "combat/support_fire.h"
#include "engine/assault_checks.h"
#include "engine/attack_order_commands.h"
#include "engine/search_caches.h"
#include "model/attack_orders.h"
#include "model/formation_table.h"
#include "model/hex_map.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "model/strength_figures.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"
#include "opponent/opponent_state.h"
#include "opponent/po_log.h"

namespace {

int clampToInt(long long v)
{
    return static_cast<int>(std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool holdsAttackOrder(const CUnitType* unit) { return canExecuteAttackOrder(unit) || hasPendingAttackOrder(unit); }

bool targets(const CUnitType* unit, int column, int row)
{
    return unit->targetColumn == column && unit->targetRow == row;
}

// Appends the unit's target unless the list has it. A target off the map would read as a
// cancelled slot, so such an order adds nothing.
void appendTarget(AssaultList& list, const CUnitType* unit)
{
    const int column = unit->targetColumn;
    const int row = unit->targetRow;
    if (!isOnMap(column, row))
        return;
    for (int i = 0; i < list.count; ++i)
        if (list.items[i].column == column && list.items[i].row == row)
            return;
    if (list.count >= kAssaultListSlots || list.count >= static_cast<int>(list.items.size()))
        return;
    AssaultItem& item = list.items[list.count++];
    item.column = column;
    item.row = row;
}

// Latest first by key, then by value; equal entries keep their order.
void sortByKeyDescending(AssaultList& list)
{
    std::stable_sort(list.items.begin(), list.items.begin() + list.count, [](const AssaultItem& a, const AssaultItem& b) {
        if (a.key != b.key)
            return a.key > b.key;
        return a.value > b.value;
    });
}

bool formationForbidsAttack(const CUnitType* unit)
{
    const int index = getUnitIndex(unit);
    if (index >= kUnitCount)
        return true;
    const FormationRecord* formation = formationAt(unitForce(unit), unitFormationIndex[index]);
    if (formation == nullptr)
        return false;
    return isStaticTypeOrders(formationOrders(formation));
}

// The special strikes replace an attack order of the unit and keep the status it had before its
// first order; any other status goes into the previous half.
void giveSpecialAttack(CUnitType* unit, int column, int row, int status)
{
    // A unit already on this kind of strike only changes its target: nothing to announce.
    if (unitStatus(unit) == status) {
        unit->targetColumn = column;
        unit->targetRow = row;
        return;
    }
    setUnitAttackTarget(unit, column, row, kStatusAttack);
    const int current = unitStatus(unit);
    // A unit that could not take the order (riding a train or an aircraft) is not turned into an
    // attacker by the strike either.
    if (!isAttackStatus(current))
        return;
    unit->status = (unit->status & 0xFFFF0000u) | static_cast<std::uint32_t>(status);
    notifyUnitChanged(getUnitIndex(unit));
}

bool mayJoin(const CUnitType* unit) { return isUnitInTable(unit) && !formationForbidsAttack(unit); }

// 64-bit products and sums that stop at the limits instead of wrapping.
long long mul64(long long a, long long b)
{
    long long r = 0;
    if (__builtin_mul_overflow(a, b, &r))
        return (a < 0) != (b < 0) ? std::numeric_limits<long long>::min() : std::numeric_limits<long long>::max();
    return r;
}

long long add64(long long a, long long b)
{
    long long r = 0;
    if (__builtin_add_overflow(a, b, &r))
        return a < 0 ? std::numeric_limits<long long>::min() : std::numeric_limits<long long>::max();
    return r;
}

// The attack and defence sums of a hex, in 64 bits: the strengths of large forces overflow
// 32-bit sums.
struct ProbabilityTerms {
    long long attack = 0;
    long long defence = 0;
};

// (anti-armour x the other side's armoured share) + (the rest x its soft share) + defence x 100.
long long weightedSum(long long antiArmor, long long soft, long long defence, long long armouredShare)
{
    return add64(add64(mul64(antiArmor, armouredShare), mul64(soft, 100 - armouredShare)), mul64(defence, 100));
}

ProbabilityTerms probabilityTerms(int column, int row, const StrengthSummary& a)
{
    const int side = currentSide;
    const StrengthSummary d = getHexStackSummary(column, row, false);
    const StrengthSummary f = forceFireAtHex(1 - side, column, row, false);
    const StrengthSummary g = forceFireAtHex(side, column, row, true);
    const long long d3 = static_cast<long long>(d.defense) + f.defense;
    const long long h = d3 > 0 ? (static_cast<long long>(d.armorDefense) + f.armorDefense) * 100 / d3 : 0;
    const long long a3 = static_cast<long long>(a.defense) + g.defense;
    const long long u = a3 > 0 ? (static_cast<long long>(a.armorDefense) + g.armorDefense) * 100 / a3 : 0;
    ProbabilityTerms t;
    t.defence = weightedSum(static_cast<long long>(d.antiArmor) + f.antiArmor,
                            static_cast<long long>(d.bombardment) + f.bombardment + d.antiPersonnel + f.antiPersonnel,
                            d3, u);
    t.attack = weightedSum(static_cast<long long>(a.antiArmor) + g.antiArmor,
                           static_cast<long long>(a.bombardment) + g.bombardment + a.antiPersonnel + g.antiPersonnel,
                           a3, h);
    return t;
}

}  // namespace

StrengthSummary forceFireAtHex(int force, int column, int row, bool asAttacker)
{
    if (!searchSharingOpen() || force < 0 || force > 1)
        return sumForceFireAtHex(force, column, row, asAttacker);
    // Nothing moves or changes its equipment inside a window: the units that may fire at range
    // are the same for every hex asked.
    struct RangedUnits {
        std::uint64_t version = 0;
        std::vector<const CUnitType*> units;
    };
    static RangedUnits kept[2];
    RangedUnits& ranged = kept[force];
    if (ranged.version != movementStateVersion()) {
        ranged.version = movementStateVersion();
        ranged.units.clear();
        forEachForceUnitOnMap(force, [&](const CUnitType* unit) {
            if (mayFireAtRange(unit))
                ranged.units.push_back(unit);
        });
    }
    StrengthSummary total;
    for (const CUnitType* unit : ranged.units)
        addFireAtHex(total, unit, column, row, asAttacker);
    return total;
}

void clearAssaultList(AssaultList& list)
{
    list.items.assign(kAssaultListSlots, AssaultItem{});
    list.count = 0;
}

int assaultTime(int column, int row) { return battleStartRound(currentSide, column, row); }

void buildAssaultList(AssaultList& list)
{
    clearAssaultList(list);
    forEachSideUnitOnMap([&](CUnitType* unit) {
        if (holdsAttackOrder(unit))
            appendTarget(list, unit);
    });
    for (int i = 0; i < list.count; ++i)
        list.items[i].value = assaultTime(list.items[i].column, list.items[i].row);
    if (list.count == 0)
        return;
    for (AssaultItem& item : list.items)
        item.key = item.value;
    std::stable_sort(list.items.begin(), list.items.begin() + list.count,
                     [](const AssaultItem& a, const AssaultItem& b) { return a.value < b.value; });
}

void scoreAssaultList(AssaultList& list)
{
    buildAssaultList(list);
    const int level = poIntelligenceLevel();
    for (int i = 0; i < list.count; ++i) {
        AssaultItem& item = list.items[i];
        long long p = assaultProbability(item.column, item.row);
        if (level >= 2 && hexHasConvergingAttacks(item.column, item.row))
            p = p * 15 / 10;
        // An assault from the sea goes ahead of every other one.
        if (hexAttackedFromDeepWater(item.column, item.row))
            p += 99999;
        item.value = item.key = clampToInt(p / 10);
    }
    if (level < 1 || list.count == 0)
        return;
    // Every slot draws, used or not, two draws each in slot order: replays depend on the count.
    for (AssaultItem& item : list.items) {
        const long long first = rnd(1, item.value);
        const long long second = rnd(1, item.value);
        item.key = clampToInt(first + second + item.value);
    }
    sortByKeyDescending(list);
}

void buildFormationAssaultList(AssaultList& list, int formation)
{
    if (currentSide < 0 || currentSide > 1)
        return;
    const FormationRecord* record = formationAt(currentSide, formation);
    if (record == nullptr)
        return;
    for (const std::int32_t index : record->units) {
        const CUnitType* unit = unitAt(index);
        if (!isUnitInTable(unit) || unitForce(unit) != currentSide || !isUnitOnMap(unit) || !unitHasEquipment(unit))
            continue;
        if (holdsAttackOrder(unit))
            appendTarget(list, unit);
    }
    for (int i = 0; i < list.count; ++i) {
        AssaultItem& item = list.items[i];
        // A cancelled slot keeps its marks.
        if (item.column == kOffMap)
            continue;
        item.value = item.key = 10 - assaultTime(item.column, item.row);
    }
    sortByKeyDescending(list);
}

void cancelAssault(AssaultList& list, int index)
{
    if (index < 0 || index >= list.count)
        return;
    AssaultItem& item = list.items[index];
    if (item.column != kOffMap) {
        forEachSideUnitOnMap([&](CUnitType* unit) {
            if (targets(unit, item.column, item.row) && holdsAttackOrder(unit))
                abortUnitAttack(unit, false);
        });
    }
    item.column = kOffMap;
    item.value = 0;
}

int assaultProbability(int column, int row)
{
    if (!isOnMap(column, row))
        return 0;
    const ProbabilityTerms t = probabilityTerms(column, row, sumAttackersOnHex(currentSide, column, row, false));
    if (t.defence == 0)
        return 0;
    const double ratio = static_cast<double>(t.attack) * 100.0 / static_cast<double>(t.defence);
    return clampToInt(static_cast<long long>(std::clamp(ratio, -2147483648.0, 2147483647.0)));
}

int potentialAssaultProbability(int column, int row)
{
    if (!isOnMap(column, row))
        return 0;
    const ProbabilityTerms t = probabilityTerms(column, row, sumAssaultersOnHex(column, row));
    if (t.defence == 0)
        return 0;
    return clampToInt(mul64(t.attack, 100) / t.defence);
}

std::string assaultText(const AssaultList& list, int index)
{
    if (index < 0 || index >= list.count)
        return {};
    const AssaultItem& item = list.items[index];
    char text[256];
    std::snprintf(text, sizeof text, "Assault #%2d (%d,%d) cnt %4d prb %4d odds %4d tim %2d coop %1d", index,
                  item.column, item.row, countAttackersOnHex(item.column, item.row),
                  assaultProbability(item.column, item.row), strengthMixPercent(currentSide, item.column, item.row, 0),
                  assaultTime(item.column, item.row), attackerCooperationLevel(item.column, item.row));
    return text;
}

void poAddToBombardment(CUnitType* unit, int column, int row)
{
    if (!mayJoin(unit))
        return;
    unitPoLogf(5, "PO adds %s to bombardment on location %d,%d.", std::string(unitName(unit)).c_str(), column, row);
    setUnitAttackTarget(unit, column, row, kStatusAttack);
}

void poAddToAirfieldAssault(CUnitType* unit, int column, int row)
{
    if (!mayJoin(unit))
        return;
    unitPoLogf(5, "PO adds %s to airfield assault on location %d,%d.", std::string(unitName(unit)).c_str(), column,
               row);
    giveSpecialAttack(unit, column, row, kStatusAirfieldAttack);
}

void poAddToPortAssault(CUnitType* unit, int column, int row)
{
    if (!mayJoin(unit))
        return;
    unitPoLogf(5, "PO adds %s to port assault on location %d,%d.", std::string(unitName(unit)).c_str(), column, row);
    giveSpecialAttack(unit, column, row, kStatusPortAttack);
}

void poAddToNuclearAssault(CUnitType* unit, int column, int row)
{
    if (!mayJoin(unit))
        return;
    unitPoLogf(5, "PO adds %s to nuclear assault on location %d,%d.", std::string(unitName(unit)).c_str(), column,
               row);
    giveSpecialAttack(unit, column, row, kStatusNuclearAttack);
}

void poAddToAttack(CUnitType* unit, int column, int row)
{
    if (!mayJoin(unit))
        return;
    setUnitAttackTarget(unit, column, row, poAttackStatus);
}

void poAddToAssault(CUnitType* unit, AssaultList& list, int index)
{
    if (!mayJoin(unit) || index < 0 || index >= list.count)
        return;
    AssaultItem& item = list.items[index];
    if (item.column == kOffMap)
        return;
    setUnitAttackTarget(unit, item.column, item.row, poAttackStatus);
    const long long grown = static_cast<long long>(item.value) + unitStrengthForKindCode(unit, 4) +
                            unitStrengthForKindCode(unit, 1);
    item.value = clampToInt(grown);
}
