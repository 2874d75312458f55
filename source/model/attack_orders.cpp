// Attack orders, the fire and support tests and the fire ranges that the strength sums ask.
#include "model/attack_orders.h"

#include <algorithm>

#include "model/hex_spotting.h"
#include "model/equipment_queries.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/hex_stacks.h"
#include "model/scenario_state.h"
#include "model/unit_classes.h"
#include "model/unit_strength.h"
#include "model/unit_table.h"

// Decides which units may fire at a hex or support an attack on it, and how far they reach. The
// tests build on each other: hasAttackOrder feeds isAttackingElsewhere, mayOrderFireAt ends in
// statusAllowsRangedOrder, and contributesFireAt combines these with canSupportAttackOn and the
// range. Ranges come from unitMaxFireRange, to which unitFireRange applies the unit's own limit.
// Statuses appear both as named constants and as plain numbers, so a change to the numbering has
// to cover both.
bool hasAttackOrder(const CUnitType* unit)
{
    // The status first: whole-side scans ask this of every unit, and most have no attack order.
    return isUnitInTable(unit) && isAttackStatus(unitStatus(unit)) && isOnMapWithEquipment(unit);
}

bool isAttackingElsewhere(const CUnitType* unit, int column, int row)
{
    // False covers two cases: the unit has no attack order at all, or its order is on this very
    // hex.
    return hasAttackOrder(unit) && (unit->targetColumn != column || unit->targetRow != row);
}

bool mayOrderFireAt(const CUnitType* unit, int column, int row)
{
    if (!isOnMap(column, row) || scenarioVariables.scenarioIsOver != 0 || !isActiveOnMap(unit))
        return false;
    // A hex with an anchorage may be fired at unseen; any other has to be spotted by the unit's
    // own force.
    if (!makeHexRef(column, row).hexHasAnchorage() && !hexSpottedState(column, row, unitForce(unit)))
        return false;
    if (!unitFormationIsActive(unit) || scenarioVariables.ceaseFire != 0)
        return false;
    return statusAllowsRangedOrder(unit);
}

bool statusAllowsRangedOrder(const CUnitType* unit)
{
    switch (unitStatus(unit)) {
    case 0: case 1: case 2: case 12: case 13: case 15: case 16: case 21: case 22:
        return false;
    case 23:
        return !isStatus23Unit(unit);  // aircraft over the sea may still fire
    default:
        return true;
    }
}

bool attacksByAssault(const CUnitType* unit)
{
    if (!isBombardmentUnit(unit) && !isHeadquartersUnit(unit))
        return true;
    // The sign of maxRange decides first: 0 leaves no range to fire over, so the unit assaults,
    // and a positive limit means it fires. Only a negative value, no limit, goes on to compare
    // strengths.
    if (unit->maxRange == 0)
        return true;
    if (unit->maxRange > 0)
        return false;
    // Equal strengths give false, so a tie counts as fire.
    return getUnitStrength(unit, kStrengthAntiPersonnel, kModeRawActive, 1, 0) >
           getUnitStrength(unit, kStrengthBombardment, kModeRaw, 1, 0);
}

bool coastalArtilleryCanTarget(const CUnitType* unit, int column, int row)
{
    const HexRef hex = makeHexRef(column, row);
    // For a hex off the map the terrain tests are skipped and the unit's class alone decides.
    if (hex.isOnMap()) {
        if (!hex.isPlayableHex())
            return false;
        if (!hex.hexHasDeepWater() && !hex.hexHasAnchorage())
            return false;
    }
    return isCoastalArtilleryUnit(unit);
}

bool canSupportAttackOn(const CUnitType* unit, int column, int row)
{
    if (!isOnMapWithEquipment(unit))
        return false;
    // Seagoing units are excused from the class test and from the first status list, but not from
    // the tests after them.
    const bool seagoing = isSeagoingNavalUnit(unit);
    if (!isBombardmentUnit(unit) && !isHeadquartersUnit(unit) && !coastalArtilleryCanTarget(unit, column, row) &&
        !seagoing)
        return false;
    const int status = unitStatus(unit);
    if ((status == 8 || status == 9 || status == 12 || status == 13 || status == 17 || status == 21) && !seagoing)
        return false;
    if (isStatus23Unit(unit))
        return false;
    // Units on these three kinds of attack support no hex, not even their own target. The other
    // attack statuses pass.
    if (status == kStatusBridgeAttack || status == kStatusAirfieldAttack || status == kStatusPortAttack)
        return false;
    return unitFormationIsActive(unit) &&
           hexDistanceAccumulate(unit->column, unit->row, column, row) <= unitFireRange(unit);
}

bool contributesFireAt(const CUnitType* unit, int column, int row)
{
    if (!mayOrderFireAt(unit, column, row))
        return false;
    const int distance = hexDistanceAccumulate(unit->column, unit->row, column, row);
    // The first way to count is as support fire, which needs an equipped unit as the hex's first
    // occupant.
    if (canSupportAttackOn(unit, column, row) && !isAttackingElsewhere(unit, column, row) &&
        unitHasEquipment(hexOccupant(makeHexStackRef(column, row))) && distance <= unitFireRange(unit))
        return true;
    if (!isAirUnit(unit) && !isAttackHelicopterUnit(unit))
        return false;
    // The second way is for aircraft and attack helicopters and needs no occupant in the hex. They
    // must be fortified or hold an attack order, and the next test demands that such an order is
    // on this hex.
    if (unitStatus(unit) != kStatusFortified && !hasAttackOrder(unit))
        return false;
    if (isAttackingElsewhere(unit, column, row))
        return false;
    return distance <= unitFireRange(unit);
}

int unitMaxFireRange(const CUnitType* unit)
{
    if (!unitHasEquipment(unit))
        return 0;
    if (!isAirUnit(unit) && !isAttackHelicopterUnit(unit) && !isBombardmentUnit(unit) && !isHeadquartersUnit(unit) &&
        !isCoastalArtilleryUnit(unit))
        return 0;
    const int force = unitForce(unit);
    int largest = 0;
    for (const EquipmentSlot& slot : unit->slots)
        if (slot.number > 0 && isValidEquipment(slot.type))
            largest = std::max(largest, equipmentEffectiveRange(slot.type, force, 1));
    return largest;
}

int unitFireRange(const CUnitType* unit)
{
    const int range = unitMaxFireRange(unit);
    // With a largest range of 12, a maxRange of 5 gives 5, 0 gives 0 and a negative one leaves 12.
    // The table check comes before maxRange is read.
    return isUnitInTable(unit) && unit->maxRange >= 0 ? std::min(range, unit->maxRange) : range;
}
