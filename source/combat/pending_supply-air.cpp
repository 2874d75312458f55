// Battle services the air war and interdiction call that other combat files will provide.
#include "combat/pending_supply-air.h"

#include <algorithm>
#include <cstdint>

#include "model/attack_order_commands.h"
#include "model/attack_orders.h"
#include "model/hex_geometry.h"
#include "model/hex_stacks.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "model/strength_figures.h"
#include "model/unit_classes.h"
#include "model/unit_quality.h"
#include "model/unit_strength.h"
#include "model/unit_table.h"

// stand-in until combat-fire lands
bool combatSupportReacts(const CUnitType* unit, int distance, bool certain, bool always)
{
    if (!isUnitOnMap(unit) || !unitHasEquipment(unit))
        return false;
    int range = unitMaxFireRange(unit);
    if (unit->maxRange >= 0 && unit->maxRange < range)
        range = unit->maxRange;
    range = std::max(1, range);
    int p = 100 - distance * 100 / range;
    if (p > 0 && certain)
        p = 100;
    if ((unit->characteristics & 0x400000u) != 0)
        p /= 2;
    if (p < rnd(1, 100))
        return false;
    const int force = unitForce(unit);
    const int q = getUnitQuality(unit) + forceVariables.forceElectronicSupport[force] +
                  forceVariables.forceCommunication[force];
    if (rnd(1, 300) > q && !certain)
        return false;
    return always || unitStatus(unit) == kStatusEntrenched;
}

// stand-in until combat-support lands
bool canSupportHex(const CUnitType* unit, int column, int row, bool certain, bool always)
{
    if (!isAirUnit(unit))
        return false;
    const bool airSuperiority = unitStatus(unit) == 4;
    if (column == kOffMap)
        return isAirToAirCapable(unit) && airSuperiority;
    const int distance = hexDistance(unit->column, unit->row, column, row);
    if (isAirToAirCapable(unit) && airSuperiority && combatSupportReacts(unit, distance, certain, always))
        return true;
    if (!hasAirCapabilityBit8(unit) && !isActiveOnMap(unit))
        return false;
    if (unit->column == column && unit->row == row)
        return true;
    if (countAirUnitsInHex(column, row) == 0)
        return false;
    return airSuperiority && combatSupportReacts(unit, distance, certain, always);
}

// stand-in until combat-support lands
SupportTotals sumSupportStrength(int force, int column, int row, std::span<CUnitType* const> list,
                                 int excludedIndex, bool always)
{
    SupportTotals totals;
    if (force < 0 || force > 1)
        return totals;
    for (CUnitType* unit : list) {
        if (!isUnitInTable(unit) || getUnitIndex(unit) == excludedIndex ||
            !canSupportHex(unit, column, row, false, always))
            continue;
        setUnitBattleRole(unit, 1, always);
        const auto add = [](std::int32_t total, long long value) {
            return static_cast<std::int32_t>(std::clamp<long long>(total + value, INT32_MIN, INT32_MAX));
        };
        totals.airAttack[force] = add(totals.airAttack[force], unitFireStrengthAtHex(unit, column, row, 2));
        totals.airDefence[force] = add(totals.airDefence[force], unitFireStrengthAtHex(unit, column, row, 4));
    }
    return totals;
}

// stand-in until combat-support lands
void antiAircraftContribution(const CUnitType* unit, int force, int distance, int kind, int& total)
{
    if (!isUnitInTable(unit) || !unitHasEquipment(unit) || unitForce(unit) != force || isAirUnit(unit))
        return;
    if (distance != 0 && unitAirDefenceRange(unit) < distance)
        return;
    total += getUnitStrength(unit, kind, 0, distance, 0);
}

// stand-in until combat-fire lands
void setUnitBattleRole(CUnitType*, int, bool) {}
// stand-in until combat-fire lands
void addToCombatInventory(CUnitType*, int) {}
// stand-in until combat-fire lands
int densityLimitedStrength(int strength, int, int) { return strength; }
// stand-in until combat-support lands
void fleetBombardmentOfHex(const std::vector<CUnitType*>&, int, int, int, bool) {}
// stand-in until combat-support lands
void fireAircraftAtNavalStack(CUnitType*, int, int, double, bool) {}
