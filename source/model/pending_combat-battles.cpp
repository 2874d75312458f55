// Stand-ins for the unit actions' target tests that the map orders and the planner call.
#include "model/pending_combat-battles.h"

#include "model/attack_orders.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/hex_stacks.h"
#include "model/unit_table.h"

namespace {

bool enemyHeld(const CUnitType* unit, int column, int row)
{
    const CUnitType* occupant = hexOccupant(makeHexStackRef(column, row));
    return unitHasEquipment(occupant) && unitForce(occupant) != unitForce(unit);
}

bool inFireRange(const CUnitType* unit, int column, int row)
{
    const int range = unitFireRange(unit);
    return range > 0 && hexDistanceAccumulate(unit->column, unit->row, column, row) <= range;
}

}  // namespace

// stand-in until the unit actions land
bool canFireOnHex(const CUnitType* unit, int column, int row)
{
    return mayOrderFireAt(unit, column, row) && enemyHeld(unit, column, row) && inFireRange(unit, column, row);
}

// stand-in until the unit actions land
bool canAttackBridgeAt(const CUnitType* unit, int column, int row)
{
    return mayOrderFireAt(unit, column, row) && makeHexRef(column, row).bridgeState(0) && inFireRange(unit, column, row);
}

// stand-in until the unit actions land
bool canAttackAirfield(const CUnitType* unit, int column, int row)
{
    return mayOrderFireAt(unit, column, row) && makeHexRef(column, row).hexHasAirfield() &&
           inFireRange(unit, column, row);
}

// stand-in until the unit actions land
bool canStrikePortAt(const CUnitType* unit, int column, int row)
{
    return mayOrderFireAt(unit, column, row) && (makeHexRef(column, row).tile != nullptr) &&
           makeHexRef(column, row).isPlayableHex() && (makeHexRef(column, row).tile->conditionFlags & 0x01) != 0 &&
           inFireRange(unit, column, row);
}
