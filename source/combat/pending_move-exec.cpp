// Combat operations that the overrun and hex entry call, held here until their own code lands.
#include "combat/pending_move-exec.h"

#include "combat/combat_inventory.h"
#include "model/attack_order_commands.h"
#include "model/hex_map.h"
#include "model/hex_stacks.h"
#include "model/unit_table.h"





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

