// What a unit could strike a hex with in a nuclear attack.
#include "model/nuclear_strength.h"

#include <cstdint>

#include "model/attack_order_queries.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/scenario_state.h"
#include "model/unit_classes.h"
#include "model/unit_strength.h"
#include "model/unit_table.h"

namespace {

// A force with this many weapons at the start has no limit.
constexpr int kUnlimitedWeapons = 99;

}  // namespace

int nuclearAttackStrength(const CUnitType* unit, int column, int row)
{
    if (!isUnitInTable(unit) || !isOnMap(column, row) || !hasNuclearCapableEquipment(unit))
        return 0;
    const int force = unitForce(unit);
    if (force < 0 || force > 1)
        return 0;
    const int initial = forceVariables.nukesAvailable[force][0];
    const int current = forceVariables.nukesAvailable[force][1];
    const bool unlimited = initial >= kUnlimitedWeapons;
    if (!isAirUnit(unit) && !isSeagoingNavalUnit(unit) && !isMissileArtilleryUnit(unit) && !unlimited)
        return 0;
    if (current <= countNuclearAttackOrders(force) && !unlimited)
        return 0;

    // The strength is figured as if the unit held a nuclear order. Only the current half of the
    // status is swapped and the whole word is put back afterwards: asking must not cost the unit
    // the status it had before its present one, nor announce a change that does not stay. The
    // unit lives in the table, so the brief change goes to the table's own record.
    CUnitType* u = const_cast<CUnitType*>(unit);
    const std::uint32_t status = u->status;
    const int proficiency = u->proficiency;
    const int readiness = u->readiness;
    const int supply = u->supply;
    u->status = (status & 0xFFFF0000u) | static_cast<std::uint32_t>(kStatusNuclearAttack);
    const int strength = getUnitStrength(u, kStrengthBombardment, kModeDirectFire,
                                         hexDistance(u->column, u->row, column, row), 0);
    u->status = status;
    u->proficiency = proficiency;
    u->readiness = readiness;
    u->supply = supply;
    return strength;
}
