// March attrition: the readiness, supply and equipment a land unit loses by marching.
#include "engine/march_attrition.h"

#include <algorithm>

#include "engine/movement_costs.h"
#include "equipment/equipment_record.h"
#include "model/calendar_figures.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"

namespace {

constexpr int kClassFoot = 2;
constexpr int kClassMixed = 3;

bool isBeaten(const CUnitType* unit)
{
    const int status = unitStatus(unit);
    return status == kStatusRetreated || status == kStatusRouted;
}

int clampToInt(long long value)
{
    return static_cast<int>(std::clamp<long long>(value, -2147483647LL, 2147483647LL));
}

}  // namespace

bool roundingCoin()
{
    // scenarioRoadCost never answers below 1, so a damaged file cannot make the range negative.
    return rnd(0, scenarioRoadCost() - 1) != 0;
}

void marchAttrition(CUnitType* unit, int points, int movementClass)
{
    if (!isUnitInTable(unit))
        return;
    const long long full = std::max(1, unit->fullMovement);
    const int roadCost = scenarioRoadCost();
    const long long p = std::max(0, points);

    int multiplier = movementClass == kClassFoot || movementClass == kClassMixed ? 2 : 1;
    if (!advancedRulesAreOff() && isCurrentTurnNight())
        multiplier *= 2;
    if (isBeaten(unit))
        multiplier *= 2;

    // Readiness: at least one point a step while the rate is on; never below a routed unit's.
    int readinessLoss = 0;
    const int readinessRate = scenarioVariables.supplyReadinessRate;
    if (readinessRate != 0) {
        int x = clampToInt(std::max(100LL, p * 1000 / full * multiplier));
        if (readinessRate != 100)
            x = scaleByPercentRandomly(x, readinessRate);
        readinessLoss = x / 100;
    }
    unit->readiness = std::max(scenarioVariables.minimumReadiness,
                               clampToInt(std::min(100LL, static_cast<long long>(unit->readiness) - readinessLoss)));

    // Supply: one point per road step, the remainder rounded by chance.
    int supplyLoss = clampToInt((p + (roundingCoin() ? 1 : 0)) / roadCost);
    if (scenarioVariables.supplyMovementRate != 100)
        supplyLoss = scaleByPercentRandomly(supplyLoss, scenarioVariables.supplyMovementRate);
    unit->supply = clampToInt(std::max(1LL, std::min(100LL, static_cast<long long>(unit->supply) - supplyLoss)));

    // Equipment falling out of the march, in percent of each slot. The coin comes before the
    // draw of 8..12: the order is part of the replayed sequence.
    const long long coin = roundingCoin() ? 1 : 0;
    const long long spread = rnd(0, 4) + 8;
    const long long proficiency = isGameInPlay() ? std::max(0, unit->proficiency) : 0;
    const long long q = spread * (p + coin) * 100 / roadCost / (full * (proficiency + 100));

    const int force = unitForce(unit);
    const bool toInventory = isGroundUnit(unit) && (unit->characteristics & kCharInSupply) == 0;
    for (EquipmentSlot& slot : unit->slots) {
        const int n = slot.number;
        if (n <= 0 || !equipmentIndexIsValid(slot.type))
            continue;
        long long k = q * n / 100;
        if (isBeaten(unit) && hasEquipmentFlag(equipmentTable[slot.type], EquipmentFlag::Static))
            k *= 2;
        if (rnd(1, 100) < n)
            k += rnd(0, 2) - 1;
        // Half a slot at most, so a lone item never falls out.
        const int lost = static_cast<int>(std::max(0LL, std::min(k, static_cast<long long>(n / 2))));
        if (lost == 0)
            continue;
        slot.number -= lost;
        if (force < 2) {
            ReplacementNode& pool = replacementPools[force][slot.type];
            (toInventory ? pool.inventory : pool.available) += lost;
        }
    }
}
