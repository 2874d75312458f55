// The overrun: whether a unit drives through the units of an adjacent hex, and the computer
// player's choice of the best hex to overrun.
#include "engine/overrun.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "combat/attrition.h"
#include "combat/battle_roles.h"
#include "combat/combat_inventory.h"
#include "combat/defender_withdrawal.h"
#include "combat/fire_contributions.h"
#include "combat/map_attack_orders.h"
#include "combat/retreat.h"
#include "combat/support_fire.h"
#include "engine/assault_checks.h"
#include "engine/frictional_air.h"
#include "engine/move_stack_queries.h"
#include "engine/path_step_list.h"
#include "engine/seaborne_landings.h"
#include "model/core_hooks.h"
#include "base/game_host.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/hex_stack_queries.h"
#include "model/hex_stacks.h"
#include "model/hex_texts.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "model/shell_settings.h"
#include "model/unit_classes.h"
#include "model/unit_quality.h"
#include "model/unit_record.h"
#include "model/unit_strength.h"
#include "model/unit_table.h"
#include "model/unit_texts.h"

namespace {

// Weighs a unit's attacking strength against the ground units of a hex and, when the attack
// prevails, has overrunDefendersBreak settle whether they give way. resolveOverrun handles one
// given hex: it marks the units engaged, runs the first-strike fire if asked, then compares the
// totals. overrunBestAdjacentHex applies the same base formulas to the hexes around a unit, picks
// one and writes the step list. Both draw random numbers as they go, so the order of their checks
// affects every later draw. The totals of the latest resolveOverrun call stay in lastTotals.
constexpr int kFireBombardment = 6;
constexpr int kFireAntiArmor = 0;
constexpr int kFireAntiPersonnel = 1;
constexpr int kMissionKeyOverrun = 5;
// The comparisons are strict, so a hex at exactly 90 percent is still fought for on strength.
constexpr int kPassiveLimit = 90;

OverrunTotals lastTotals;

// Strength figures of one side of a comparison (mode 2, the attacking situation).
struct Strengths {
    long long antiArmor = 0;
    long long antiPersonnel = 0;
    long long defense = 1;
    long long armor = 0;
    long long armorRatio = 0;
};

Strengths unitStrengths(const CUnitType* unit)
{
    Strengths s;
    s.antiArmor = getUnitStrength(unit, kStrengthAntiArmor, kModeAttacking, 0, 100);
    s.antiPersonnel = getUnitStrength(unit, kStrengthAntiPersonnel, kModeAttacking, 0, 100);
    // At least 1, because the next ratio divides by it.
    s.defense = std::max(1, getUnitStrength(unit, kStrengthDefense, kModeAttacking, 0, 100));
    s.armor = getUnitStrength(unit, kStrengthArmorDefense, kModeAttacking, 0, 100);
    // Armor share in whole tenths, rounded down: armor 15 with defense 40 gives 150 / 40 = 3.
    s.armorRatio = s.armor * 10 / s.defense;
    return s;
}

// The first nine units of the hex that are ground units.
template <typename Visit>
void forHexGroundUnits(int column, int row, Visit visit)
{
    // Counts the units walked, not those visited: an air unit among the first nine uses up a
    // place.
    int walked = 0;
    for (CUnitType* u = unitAt(hexUnitHead[hexIndex(column, row)]); isUnitInTable(u) && walked < 9;
         u = getNextUnitInHex(u), ++walked)
        if (isGroundUnit(u))
            visit(u);
}

Strengths hexStrengths(int column, int row, bool mark)
{
    Strengths s;
    long long defense = 0;
    forHexGroundUnits(column, row, [&](CUnitType* u) {
        s.antiArmor += getUnitStrength(u, kStrengthAntiArmor, kModeAttacking, 0, 100);
        s.antiPersonnel += getUnitStrength(u, kStrengthAntiPersonnel, kModeAttacking, 0, 100);
        defense += getUnitStrength(u, kStrengthDefense, kModeAttacking, 0, 100);
        s.armor += getUnitStrength(u, kStrengthArmorDefense, kModeAttacking, 0, 100);
        // Set only after this unit's own figures are read. resolveOverrun asks for the mark; the
        // search for a best hex passes false, since it looks at hexes it may not attack.
        if (mark)
            u->characteristics |= kCharAttackedFromAll;
    });
    // An empty sum becomes 1, so the ratio below can always be divided.
    s.defense = std::max(1LL, defense);
    s.armorRatio = s.armor * 10 / s.defense;
    return s;
}

int largestFullMovement(int column, int row)
{
    int largest = 0;
    forHexGroundUnits(column, row, [&](CUnitType* u) { largest = std::max(largest, u->fullMovement); });
    return largest;
}

// The attacker's armor ratio decides how much of the defender's fire counts as anti-armor and how
// much as anti-personnel. With ratio 3, anti-armor 20, anti-personnel 40 and defense 30: (60 +
// 280) / 10 + 30 = 64, times 4 = 256. The factor 4 is on this side alone, so before other
// modifiers the attacker needs more than four times the defender's base.
long long defenderTotal(const Strengths& a, const Strengths& d)
{
    return ((a.armorRatio * d.antiArmor + (10 - a.armorRatio) * d.antiPersonnel) / 10 + d.defense) * 4;
}

// Mirror of defenderTotal, weighted by the defender's armor ratio, without the factor 4.
long long attackerBase(const Strengths& a, const Strengths& d)
{
    return (d.armorRatio * a.antiArmor + (10 - d.armorRatio) * a.antiPersonnel) / 10 + a.defense;
}

int densityPercent(int column, int row)
{
    const int percent = advancedRulesAreOff() ? 100 : hexCombatPercent(column, row, nullptr, 1, false, true);
    // The lower bound of 1 matters: callers divide by the defender's percentage.
    return std::clamp(percent, 1, 100);
}

int toInt(long long value)
{
    return static_cast<int>(std::clamp<long long>(value, -2147483647LL, 2147483647LL));
}

std::string overrunReportLine(int force, int column, int row)
{
    return prefixedName(forceName(force)) + " overrun location " + locationText(column, row) + ".";
}

void logValue(const char* label, long long value)
{
    gameHost().logLine("Overrun  :", std::string(label) + std::to_string(value));
}

// The fire exchange of a first-strike overrun before the comparison.
void firstStrikeExchange(CUnitType* attacker, int column, int row)
{
    const int force = unitForce(attacker);
    const int other = 1 - force;
    attacker->characteristics |= kCharAttackedFromAll;
    // Both sides' fire is totalled before any shot is resolved, so losses from the attacker's fire
    // do not weaken the defenders' reply.
    const long long dAP = static_cast<long long>(hexGroundStrength(column, row, kStrengthAntiPersonnel, true)) * 20;
    const long long aAP = static_cast<long long>(getUnitStrength(attacker, kStrengthAntiPersonnel, kModePlain, 1, 100)) * 20;
    const FrictionalSupportTotals ownAir =
        frictionalAirSupport(force, column, row, attacker, kMissionKeyOverrun, false, true);
    const FrictionalSupportTotals otherAir =
        frictionalAirSupport(other, column, row, attacker, kMissionKeyOverrun, false, true);
    const long long aBomb =
        (static_cast<long long>(supportFireFromForce(force, column, row, 2, true, true, false, 1)) + ownAir.fireKindTotal[kFireBombardment]) * 20;
    const long long dBomb =
        static_cast<long long>(supportFireFromForce(other, column, row, 2, true, true, false, 1)) + otherAir.fireKindTotal[kFireBombardment];
    const long long dAT = static_cast<long long>(hexGroundStrength(column, row, kStrengthAntiArmor, true)) + otherAir.fireKindTotal[kFireAntiArmor];
    const long long aAT =
        (static_cast<long long>(getUnitStrength(attacker, kStrengthAntiArmor, kModePlain, 1, 100)) + ownAir.fireKindTotal[kFireAntiArmor]) * 20;
    // Defenders without anti-personnel strength end the exchange with no fire from either side,
    // though the support totals above have already been asked for.
    if (dAP == 0)
        return;
    addToCombatInventory(attacker, 1);
    // Read once before the first shot, so all three kinds of fire use the same defense value.
    const int w = hexGroundStrength(column, row, kStrengthDefense, true);
    fireOnHexStack(column, row, toInt(aBomb), kFireBombardment, w, false, true, true, false);
    fireOnHexStack(column, row, toInt(aAT), kFireAntiArmor, w, false, true, true, false);
    fireOnHexStack(column, row, toInt(aAP), kFireAntiPersonnel, w, false, true, true, false);
    // The added 1 keeps the divisions below away from zero.
    const long long def = static_cast<long long>(getUnitStrength(attacker, kStrengthDefense, kModeDefending, 0, 100)) + 1;
    smiteUnit(attacker, toInt(dBomb * 2000 / def), kFireBombardment, true, true, false);
    smiteUnit(attacker, toInt(dAT * 2000 / def), kFireAntiArmor, true, true, false);
    // The multiplier is 100, not 2000, because dAP already carries a factor of 20 that dBomb and
    // dAT lack. With def 50, a strength of 10 gives 10 * 2000 / 50 = 400 for those, and 200 * 100
    // / 50 = 400 here.
    smiteUnit(attacker, toInt(dAP * 100 / def), kFireAntiPersonnel, true, true, false);
    clearCombatInventory();
}

}  // namespace

OverrunTotals lastOverrunTotals()
{
    return lastTotals;
}

bool resolveOverrun(CUnitType* unit, int column, int row, int kind)
{
    // Cleared before the checks, so a refused overrun reports no totals from an earlier one.
    lastTotals = {};
    if (!isUnitInTable(unit) || !isOnMap(column, row) || makeHexRef(column, row).hexHasDeepWater() ||
        isSeagoingNavalUnit(unit) || isAirUnit(unit))
        return false;
    // Only a first strike may come from a hex that is not adjacent.
    if (kind != kOverrunFirstStrike && !areHexesAdjacent(unit->column, unit->row, column, row))
        return false;
    const int force = unitForce(unit);
    const int other = 1 - force;

    // Must precede the choice of defender, which takes the first suitable unit still in the stack.
    clearAirAndNavalUnits(column, row);
    CUnitType* defender = firstStackUnitWithoutBit1000(column, row);
    if (!isUnitInTable(defender) || !unitHasEquipment(defender))
        return false;

    hook::addTurnReportLine(7, 1 - currentSide, column, row, overrunReportLine(currentSide, column, row));
    clearCombatInventory();
    clearEngagedFlags();

    if ((unit->characteristics & kCharEngaged) == 0)
        unit->characteristics |= kCharEngaged | kCharInContact;
    markUnitEngaged(unit);
    forEachUnitInHex(column, row, [&](CUnitType* u) {
        if (unitForce(u) == other)
            u->characteristics |= kCharEngaged;
    });

    // Runs before the strengths are read, so losses from the exchange count in the comparison.
    if (kind == kOverrunFirstStrike)
        firstStrikeExchange(unit, column, row);

    const Strengths a = unitStrengths(unit);
    const Strengths d = hexStrengths(column, row, true);
    const long long total = defenderTotal(a, d);
    long long attack = attackerBase(a, d) * (kind == kOverrunFirstStrike ? 12 : 1);
    // Luck in tenths: a draw of 10 changes nothing, a draw of 9 turns 200 into 180.
    attack = rnd(7, 13) * attack / 10;

    int aS = 0;
    int dS = 0;
    int aM = 0;
    int dM = 0;
    // Density and movement count only for an overrun in movement; for other kinds the four figures
    // stay 0 and are logged as 0.
    if (kind == kOverrunInMovement) {
        aS = densityPercent(unit->column, unit->row);
        dS = densityPercent(column, row);
        // The quality roll is made only when the attacker's percentage is higher, so swapping the
        // two conditions would shift later draws. With 60 against 40, a draw of 50 scales the
        // attack by 50 / 40.
        if (aS > dS && rollUnitQualityCheck(unit, 100))
            attack = rnd(dS, aS) * attack / dS;
        aM = unit->fullMovement;
        dM = largestFullMovement(column, row);
        // The check is rolled before the zero test: the draw belongs to the replayed sequence.
        if (aM > dM && rollUnitQualityCheck(unit, 100) && dM != 0) {
            // Caps the advantage at double: 30 against 10 becomes 20, so a draw of 15 gives one
            // and a half times the attack. The log below shows the capped figure.
            aM = std::min(aM, 2 * dM);
            attack = rnd(dM, aM) * attack / dM;
        }
    }

    gameHost().logLine("Overrun  :", "Overrun check begins.");
    logValue("Defender anti armor strength: ", d.antiArmor);
    logValue("Attacker anti armor strength: ", a.antiArmor);
    logValue("Defender anti personnel strength: ", d.antiPersonnel);
    logValue("Attacker anti personnel strength: ", a.antiPersonnel);
    logValue("Defender defense strength: ", d.defense);
    logValue("Attacker defense strength: ", a.defense);
    logValue("Defender armor defense strength: ", d.armor);
    logValue("Attacker armor defense strength: ", a.armor);
    logValue("Defender armor ratio: ", d.armorRatio);
    logValue("Attacker armor ratio: ", a.armorRatio);
    logValue("Defender size: ", dS);
    logValue("Attacker size: ", aS);
    logValue("Defender MP: ", dM);
    logValue("Attacker MP: ", aM);
    gameHost().logLine("Overrun  :", "Defender strength(Total): " + std::to_string(total) + " = d" +
                                         std::to_string(d.defense) + " + at" + std::to_string(d.antiArmor) + " + ap" +
                                         std::to_string(d.antiPersonnel));
    gameHost().logLine("Overrun  :", "Attacker strength(Total): " + std::to_string(attack) + " = d" +
                                         std::to_string(a.defense) + " + at" + std::to_string(a.antiArmor) + " + ap" +
                                         std::to_string(a.antiPersonnel));
    lastTotals = {toInt(attack), toInt(total)};

    // A mostly passive hex overrides the comparison, but an attack of 0 still has to pass it and
    // cannot.
    if (attack != 0 && hexPassivePercent(column, row) > kPassiveLimit)
        kind = kOverrunAutomatic;
    // A tie goes to the defender. The hex is marked held here too, as it is after a won
    // comparison.
    if (attack <= total && kind != kOverrunAutomatic) {
        markHexHeld(column, row);
        return false;
    }

    markHexBattle(column, row, 0);  // attacked
    bool cleared;
    // The stack head is read again because first-strike fire may have changed the stack since the
    // defender was chosen. If no equipped unit on the map heads it, the hex counts as cleared
    // without a break check.
    CUnitType* top = unitAt(hexUnitHead[hexIndex(column, row)]);
    if (isUnitOnMap(top) && unitHasEquipment(top)) {
        cleared = overrunDefendersBreak(column, row, kind, toInt(attack), toInt(total), true);
        if (!cleared)
            defender->characteristics |= kCharOverrunChecked;
    } else {
        const std::string effect = "explosion" + std::to_string(rndAlt(0, 3) + 1);
        hook::showHexEffect(effect.c_str(), column, row);
        cleared = true;
    }
    // Orders change only when the hex was cleared; the situation report below is written either
    // way.
    if (cleared)
        changeAttackOrders(unit, column, row, 2);
    hook::addSituationReportLine(prefixedName(forceName(currentSide)) + " Turn " +
                           std::to_string(scenarioCalendar.currentTurn + 1) + " Overrun at " +
                           locationText(column, row));
    markHexHeld(column, row);
    return cleared;
}

bool overrunBestAdjacentHex(CUnitType* unit, int targetColumn, int targetRow)
{
    if (!isUnitInTable(unit) || !isUnitOnMap(unit))
        return false;
    const Strengths a = unitStrengths(unit);
    const int ownDistance = hexDistance(unit->column, unit->row, targetColumn, targetRow);
    // The range test comes first, so experimentalAIP is not indexed with a side other than 0 or 1.
    const bool meanPricing = currentSide >= 0 && currentSide < 2 && experimentalAIP[currentSide];

    bool chosen = false;
    bool chosenPassive = false;
    int bestColumn = kOffMap;
    int bestRow = kOffMap;
    long long bestRatio = -1;
    long long bestA = 0;
    long long bestD = 0;
    // A factor drawn between the defender's value and at most twice it (or their mean).
    auto scaled = [&](long long attack, int d, int aValue) {
        // With d 40 and aValue 100, high is 80; mean pricing then uses 60 and returns attack * 60
        // / 40. Callers must ensure d is not 0: densityPercent gives at least 1, and dM is tested
        // before the call. Mean pricing replaces this draw only; the quality checks are still
        // rolled.
        const int high = std::min(2 * d, aValue);
        const int factor = meanPricing ? (d + high) / 2 : rnd(d, high);
        return factor * attack / d;
    };

    for (int c = unit->column - 1; c <= unit->column + 1; ++c) {
        for (int r = unit->row - 1; r <= unit->row + 1; ++r) {
            // Hexes farther from the target than the unit's own hex are dropped, so the overrun
            // never leads away from it. The block also holds the unit's own hex; canAssaultHex has
            // the last word on what may be entered.
            if (!isOnMap(c, r) || hexDistance(c, r, targetColumn, targetRow) > ownDistance ||
                !canAssaultHex(unit, c, r, false))
                continue;
            // A passive hex beats every hex judged by strength, whichever is met first, and a
            // later passive hex replaces an earlier one. Its totals go to overrunDefendersBreak as
            // 0 and 0.
            if (hexPassivePercent(c, r) > kPassiveLimit) {
                chosen = chosenPassive = true;
                bestColumn = c;
                bestRow = r;
                bestA = bestD = 0;
                continue;
            }
            enterHexGroundUnitsInInventory(c, r);
            const Strengths d = hexStrengths(c, r, false);
            const long long total = defenderTotal(a, d);
            long long attack = attackerBase(a, d);
            const int aS = densityPercent(unit->column, unit->row);
            const int dS = densityPercent(c, r);
            if (aS > dS && rollUnitQualityCheck(unit, 100))
                attack = scaled(attack, dS, aS);
            const int aM = unit->fullMovement;
            const int dM = largestFullMovement(c, r);
            if (aM > dM && rollUnitQualityCheck(unit, 100) && dM != 0)
                attack = scaled(attack, dM, aM);
            // Whole-number ratio, with 1 added to avoid dividing by zero: 500 against 200 gives
            // 501 / 201 = 2. Fractions are lost, so close candidates often tie, and the earlier
            // one stays.
            const long long ratio = (attack + 1) / (total + 1);
            // To replace a chosen hex, a candidate needs both a higher ratio and a larger defender
            // total: ratio 4 against 100 does not displace ratio 2 against 200. As bestRatio
            // starts at -1, the first eligible hex is taken even at ratio 0; no test here requires
            // the attack to exceed the total.
            if (chosenPassive || ratio <= bestRatio || (chosen && bestD >= total))
                continue;
            chosen = true;
            bestColumn = c;
            bestRow = r;
            bestRatio = ratio;
            bestA = attack;
            bestD = total;
        }
    }
    if (!chosen)
        return false;

    hook::addTurnReportLine(7, 1 - currentSide, bestColumn, bestRow, overrunReportLine(currentSide, bestColumn, bestRow));
    // Drops what the loop entered for every hex it compared, before the chosen hex is attacked.
    clearCombatInventory();
    clearEngagedFlags();
    markHexBattle(bestColumn, bestRow, 0);  // attacked
    // If the defenders hold, the step list is left as it was, though the hex is already marked as
    // attacked.
    if (!overrunDefendersBreak(bestColumn, bestRow, kOverrunInMovement, toInt(bestA), toInt(bestD), true))
        return false;
    const auto c16 = static_cast<std::int16_t>(bestColumn);
    const auto r16 = static_cast<std::int16_t>(bestRow);
    // The list is written only after the defenders break. It holds the hex at cost 0, then again
    // with 19998 (kBlockedByEnemy), then an off-map entry with 19999 (kImpassable).
    pathStepList.entry[0] = {c16, r16, 0};
    pathStepList.entry[1] = {c16, r16, 19998};
    pathStepList.entry[2] = {kOffMap, kOffMap, 19999};
    return true;
}
