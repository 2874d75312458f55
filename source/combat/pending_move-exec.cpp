// Combat operations that the overrun and hex entry call, held here until their own code lands.
#include "combat/pending_move-exec.h"

#include "combat/combat_inventory.h"
#include "model/attack_order_commands.h"
#include "model/hex_map.h"
#include "model/hex_stacks.h"
#include "model/unit_table.h"

// stand-in until combat-support lands
void clearAirAndNavalUnits(int, int) {}

// stand-in until combat-support lands
void markHexHeld(int column, int row)
{
    const int force = isOnMap(column, row) ? unitForce(unitAt(hexUnitHead[hexIndex(column, row)])) : 2;
    forEachUnitInHex(column, row, [&](CUnitType* unit) {
        if (unitForce(unit) == force)
            unit->characteristics |= 0x1000;
    });
}

// stand-in until combat-support lands
void fireOnHexStack(int, int, int, int, int, bool, bool, bool, bool) {}


// stand-in until combat-battles lands
void changeAttackOrders(int force, int column, int row, int code)
{
    if (code != 2)
        return;
    for (int i = force * kUnitsPerForce; i < (force + 1) * kUnitsPerForce; ++i) {
        CUnitType* unit = unitAt(i);
        if (isValidUnit(unit) && unit->targetColumn == column && unit->targetRow == row &&
            (unitStatus(unit) == kStatusAttack || unitStatus(unit) == kStatusLimitedAttack))
            abortUnitAttack(unit, true);
    }
}

