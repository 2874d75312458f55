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

// stand-in until combat-support lands
void fleetBombardmentOfHex(const std::vector<CUnitType*>&, int, int, int, bool) {}
// stand-in until combat-support lands
void fireAircraftAtNavalStack(CUnitType*, int, int, double, bool) {}
