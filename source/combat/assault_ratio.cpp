// The assault ratio of a hex and the quality check made against it.
#include "combat/assault_ratio.h"

#include <algorithm>
#include <cstdint>

#include "combat/combat_log.h"
#include "base/game_host.h"
#include "combat/fire_kind.h"
#include "engine/assault_checks.h"
#include "model/hex_stacks.h"
#include "model/scenario_state.h"
#include "model/unit_classes.h"
#include "model/unit_quality.h"
#include "model/unit_strength.h"
#include "model/unit_table.h"

namespace {

// Weighs the defenders of a hex against the units ordered to attack it and turns the result into a
// modifier for a quality roll. assaultRatioModifier gathers four strength sums for each side, and
// assaultRatioFromSums mixes them by the other side's share of armour and logs the steps.
// assaultRatioCheck runs that chain for a unit in its own hex and rolls against the modifier. A
// higher modifier means a stronger defence relative to the attack. Sums are built in 64 bits and
// cut to int when handed on.
constexpr const char* kRatioLog = "Assault Ratio:";

int clampToInt(std::int64_t value) { return static_cast<int>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX)); }

// Armour ratio in tenths. Armour defence above the whole defence (possible with odd equipment
// values) would turn the mix weights negative, so the ratio stays within 0..10.
int armourTenths(int armourDefence, int defence)
{
    // Truncated to whole tenths: an armour defence of 45 in a defence of 60 gives 7. The floor of
    // 1 under the divisor covers a side without defence.
    return clampToInt(std::clamp<std::int64_t>(static_cast<std::int64_t>(armourDefence) * 10 / std::max(defence, 1), 0, 10));
}

// Only `total` enters the ratio; the two terms serve the log. Each is truncated by itself, so they
// can add up to one less than the mix: 25 and 27 give 5 together but 2 and 2 apart.
struct Total {
    std::int64_t total;
    std::int64_t antiArmourTerm;
    std::int64_t antiPersonnelTerm;
};

// The mix of the two fire strengths weighted by the other side's armour, plus the defence.
Total sideTotal(const AssaultSums& side, int otherArmourTenths)
{
    // Against 7 tenths of armour, an anti-armour strength of 200 weighs 1400 and an anti-personnel
    // strength of 100 weighs 300; with a defence of 50 the total is 1700 / 10 + 50 = 220.
    const std::int64_t at = static_cast<std::int64_t>(side.antiArmour) * otherArmourTenths;
    const std::int64_t ap = static_cast<std::int64_t>(10 - otherArmourTenths) * side.antiPersonnel;
    return {(ap + at) / 10 + side.defence, at / 10, ap / 10};
}

}  // namespace

int assaultRatioFromSums(const AssaultSums& attackers, const AssaultSums& defenderSums, int divisor)
{
    // A defence sum of 0 stands for no attackers at all, since assaultRatioModifier counts at
    // least 1 for each attacking unit.
    if (attackers.defence == 0) {
        combatLog(kRatioLog, "No attackers, modifier = 100.");
        return 100;
    }
    AssaultSums defenders = defenderSums;
    defenders.defence = std::max(defenders.defence, 1);
    // The ratios cross over: the attackers' armour sets the defenders' mix of fire, and the
    // defenders' armour that of the attackers.
    const int aR = armourTenths(attackers.armourDefence, attackers.defence);
    const int dR = armourTenths(defenders.armourDefence, defenders.defence);
    const Total d = sideTotal(defenders, aR);
    const Total a = sideTotal(attackers, dR);
    // A divisor below 1 from a damaged file counts as the neutral 10 of every older scenario.
    const int scalar = divisor >= 1 ? divisor : 10;
    const std::int64_t attackerTotal = std::max<std::int64_t>(a.total, 1);
    // Evaluated from left to right with truncation at each division, so regrouping changes
    // results. Totals of 220 and 330 give 66, then 660, then 66 with a scalar of 10, and finally
    // 198; a scalar of 20 gives 33 and then 99.
    const int result = clampToInt(d.total * 100 / attackerTotal * 10 / scalar * 3);
    gameHost().logLine(kRatioLog, "");
    combatLog(kRatioLog, "Assault Ratio check begins.");
    combatLog(kRatioLog, "Defender anti armor strength: %d", defenders.antiArmour);
    combatLog(kRatioLog, "Attacker anti armor strength: %d", attackers.antiArmour);
    combatLog(kRatioLog, "Defender anti personnel strength: %d", defenders.antiPersonnel);
    combatLog(kRatioLog, "Attacker anti personnel strength: %d", attackers.antiPersonnel);
    combatLog(kRatioLog, "Defender defense strength: %d", defenders.defence);
    combatLog(kRatioLog, "Attacker defense strength: %d", attackers.defence);
    combatLog(kRatioLog, "Defender armor defense strength: %d", defenders.armourDefence);
    combatLog(kRatioLog, "Attacker armor defense strength: %d", attackers.armourDefence);
    combatLog(kRatioLog, "Defender armor ratio: %d", dR);
    combatLog(kRatioLog, "Attacker armor ratio: %d", aR);
    combatLog(kRatioLog, "Defender strength(Total): %d = d%d + at%d + ap%d", clampToInt(d.total), defenders.defence,
              clampToInt(d.antiArmourTerm), clampToInt(d.antiPersonnelTerm));
    combatLog(kRatioLog, "Attacker strength(Total): %d = d%d + at%d + ap%d", clampToInt(attackerTotal),
              attackers.defence, clampToInt(a.antiArmourTerm), clampToInt(a.antiPersonnelTerm));
    combatLog(kRatioLog, "Modifier: %d = 100 * d%d / at%d * 10 / mod%d * 3", result, clampToInt(d.total),
              clampToInt(attackerTotal), scalar);
    return result;
}

int defenderHexStrength(int column, int row, int kind)
{
    std::int64_t sum = 0;
    forEachUnitInHex(column, row, [&](CUnitType* unit) {
        // Counts the ground units stacked in the hex without looking at their force.
        if (isGroundUnit(unit))
            sum += getUnitStrength(unit, kind, kModeDefending, 0, 0);
    });
    return clampToInt(sum);
}

int assaultRatioModifier(int column, int row, int attackingForce)
{
    AssaultSums attackers;
    if (attackingForce == 0 || attackingForce == 1) {
        std::int64_t at = 0, ap = 0, df = 0, adf = 0;
        for (int i = 0; i < kUnitsPerForce; ++i) {
            CUnitType* unit = unitAt(attackingForce * kUnitsPerForce + i);
            // Attackers are found by the hex their order targets, not by where they stand, so the
            // force's whole block of the table is searched.
            if (unit->targetColumn != column || unit->targetRow != row || !canExecuteAttackOrder(unit))
                continue;
            at += getUnitStrength(unit, kStrengthAntiArmor, kModeAttacking, 1, 0);
            ap += getUnitStrength(unit, kStrengthAntiPersonnel, kModeAttacking, 1, 0);
            // The floor of 1 keeps an attacker without defence strength from being taken for no
            // attacker.
            df += std::max(getUnitStrength(unit, kStrengthDefense, kModeAttacking, 1, 0), 1);
            adf += getUnitStrength(unit, kStrengthArmorDefense, kModeAttacking, 1, 0);
        }
        attackers = {clampToInt(at), clampToInt(ap), clampToInt(df), clampToInt(adf)};
    }
    // Leaves before the defenders are summed, as the result does not depend on them here.
    if (attackers.defence == 0)
        return assaultRatioFromSums(attackers, {}, 10);
    const AssaultSums defenders{defenderHexStrength(column, row, kStrengthAntiArmor),
                                defenderHexStrength(column, row, kStrengthAntiPersonnel),
                                defenderHexStrength(column, row, kStrengthDefense),
                                defenderHexStrength(column, row, kStrengthArmorDefense)};
    const int divisor = attackingForce == 0 || attackingForce == 1 ? forceVariables.RFCScalar[attackingForce] : 10;
    return assaultRatioFromSums(attackers, defenders, divisor);
}

bool assaultRatioCheck(CUnitType* unit, int fireKind)
{
    if (!unitHasEquipment(unit))
        return false;
    // The unit is treated as the defender: the attackers are the other force's units with orders
    // against its hex. Fire kinds above kFireAntiPersonnel skip the ratio and roll against a flat
    // 100.
    const int v = fireKind > kFireAntiPersonnel ? 100 : assaultRatioModifier(unit->column, unit->row, 1 - unitForce(unit));
    // The roll is inverted: true is returned when rollUnitQualityCheck returns false. A unit
    // without equipment has already returned false and makes no roll.
    return !rollUnitQualityCheck(unit, v);
}
