// The furball over a hex when aircraft fly a mission into it, and the area anti-aircraft fire.
#include "combat/air_penetration.h"

#include <algorithm>
#include <vector>

#include "combat/air_log.h"
#include "combat/attrition.h"
#include "combat/battle_roles.h"
#include "combat/combat_inventory.h"
#include "combat/fire_contributions.h"
#include "combat/support_fire.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/hex_stacks.h"
#include "model/strength_figures.h"
#include "combat/fire_targets.h"
#include "base/text_helpers.h"
#include "model/unit_classes.h"
#include "model/unit_record.h"
#include "model/unit_table.h"
#include "model/unit_texts.h"

namespace {

// Resolves the air-to-air fight over one hex and, separately, adds up anti-aircraft fire around a
// hex. airPenetration gathers the flying unit with its escorts, then the other force's
// interceptors, and only when both sides' sums are complete turns them into attrition that
// smiteUnit applies. Both gatherings walk the unit table in index order, so candidates are tested
// and losses fall in that order. areaAntiAircraftFire changes no state of its own and simply
// returns its total.
constexpr int kAirToAir = 2;
constexpr int kAirDefence = 4;
constexpr int kFireAirCombat = 14;

// The committed units of one side of the furball, in table order.
struct FurballSide {
    long long attack = 0;   // the sums stay wide: a few hundred strong aircraft overflow 16 bits
    long long defence = 0;
    std::vector<CUnitType*> committed;
};

// Multiplies before dividing to keep precision, and cuts the result at the int maximum: 300 * 50 /
// 150 gives 100. The divisor must not be 0, hence the 1 the callers add.
int attritionOf(long long attack, long long scale, long long divisor)
{
    const long long value = attack * scale / divisor;
    return value > 2147483647LL ? 2147483647 : static_cast<int>(value);
}

}  // namespace

void airPenetration(CUnitType* unit, int column, int row, bool /*report*/, bool outsideBattle)
{
    if (!isUnitInTable(unit)) {
        logCategoryLine("AIRCombat:", printfText("ERROR Attempt Penetration: Unit %d.", getUnitIndex(unit)));
        return;
    }
    const int p = unitForce(unit);
    const int i = 1 - p;
    logCategoryLine("AIRCombat:", printfText("Attempt Penetration: %s.", getUnitFullName(unit).c_str()));

    FurballSide penetrators;
    // Stays true until the first escort is accepted; the candidates after it in the table are
    // tested with false. The penetrating unit itself does not switch it off.
    bool escortTest = true;
    for (int index = p * kUnitsPerForce; index < (p + 1) * kUnitsPerForce; ++index) {
        CUnitType* candidate = unitAt(index);
        const bool isPenetrator = candidate == unit;
        // The support test comes first and so runs for the penetrating unit as well, but its
        // answer cannot keep that unit out.
        if (!canSupportHex(candidate, column, row, escortTest, outsideBattle) && !isPenetrator)
            continue;
        setUnitBattleRole(candidate, 1, outsideBattle);
        penetrators.committed.push_back(candidate);
        if (isPenetrator) {
            // The penetrating unit fights at a quarter of its strength, truncated. Its defence is
            // left out of the shared sum and counts for itself alone further down, so the escorts
            // gain no cover from it.
            penetrators.attack += unitFireStrengthAtHex(candidate, column, row, kAirToAir) / 4;
        } else {
            escortTest = false;
            penetrators.attack += unitFireStrengthAtHex(candidate, column, row, kAirToAir);
            penetrators.defence += unitFireStrengthAtHex(candidate, column, row, kAirDefence);
        }
    }

    FurballSide interceptors;
    for (int index = i * kUnitsPerForce; index < (i + 1) * kUnitsPerForce; ++index) {
        CUnitType* candidate = unitAt(index);
        if (!canSupportHex(candidate, column, row, false, outsideBattle))
            continue;
        setUnitBattleRole(candidate, 1, outsideBattle);
        interceptors.attack += unitFireStrengthAtHex(candidate, column, row, kAirToAir);
        interceptors.defence += unitFireStrengthAtHex(candidate, column, row, kAirDefence);
        interceptors.committed.push_back(candidate);
    }

    for (CUnitType* committed : penetrators.committed) {
        int attrition = 0;
        if (committed == unit) {
            logCategoryLine("AIRCombat:  ",
                            printfText("Committed to furball: %s.", getUnitFullName(committed).c_str()));
            // The penetrating unit is covered by its own defence and that of its escorts. With an
            // interceptor attack of 300, own defence 20 and escort defence 79 it takes 300 * 100 /
            // 100 = 300, or 75 as an attack helicopter, while each escort takes 300 * 50 / 80 =
            // 187.
            const long long divisor =
                unitFireStrengthAtHex(committed, column, row, kAirDefence) + penetrators.defence + 1;
            attrition = attritionOf(interceptors.attack, isAttackHelicopterUnit(committed) ? 25 : 100,
                                    divisor > 0 ? divisor : 1);
        } else {
            logCategoryLine("AIRCombat:  ", printfText("Committed to furball (escort): %s.",
                                                          getUnitFullName(committed).c_str()));
            attrition = attritionOf(interceptors.attack, 50, penetrators.defence + 1);
        }
        // Also called without interceptors; their attack is then 0 and so is the attrition.
        smiteUnit(committed, attrition, kFireAirCombat, 0, outsideBattle, 0);
    }
    for (CUnitType* committed : interceptors.committed) {
        logCategoryLine("AIRCombat:  ", printfText("Committed to furball (intercept): %s.",
                                                      getUnitFullName(committed).c_str()));
        // Uses the attack summed before any loss was dealt, so the penetrators' losses above do
        // not soften it: an attack of 120 against a defence of 59 gives 6000 / 60 = 100.
        smiteUnit(committed, attritionOf(penetrators.attack, 50, interceptors.defence + 1), kFireAirCombat, 0,
                  outsideBattle, 0);
    }
    logCategoryLine("AIRCombat:", "End penetration attempt.");
}

int areaAntiAircraftFire(int force, int column, int row, int radius)
{
    int total = 0;
    if (radius < 0)
        return 0;
    // The square of the radius, cut to the map: a radius from a damaged file stays cheap.
    const long long wide = radius;
    // The subtraction and addition are done in 64 bits, since a very large radius would overflow
    // an int before the cut to the map.
    const int firstColumn = static_cast<int>(std::max<long long>(0, column - wide));
    const int lastColumn = static_cast<int>(std::min<long long>(mapMaxColumn, column + wide));
    const int firstRow = static_cast<int>(std::max<long long>(0, row - wide));
    const int lastRow = static_cast<int>(std::min<long long>(mapMaxRow, row + wide));
    for (int c = firstColumn; c <= lastColumn; ++c) {
        for (int r = firstRow; r <= lastRow; ++r) {
            if (!isOnMap(c, r))
                continue;
            // The scanned block has corners farther away than the radius; this distance drops them
            // and is also handed on with each unit.
            const int distance = hexDistanceAccumulate(column, row, c, r);
            if (distance > radius)
                continue;
            forEachUnitInHex(c, r, [&](CUnitType* stacked) {
                // Stacked units are passed on whatever their force; the wanted force goes along as
                // an argument, and the contributions gather in `total`.
                antiAircraftContribution(stacked, force, distance, 3, total);
            });
        }
    }
    return total;
}
