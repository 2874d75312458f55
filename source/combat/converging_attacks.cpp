// Whether the attacks planned on a hex close in on it from flanking sides.
#include "combat/converging_attacks.h"

#include <cstdint>

#include "combat/fire_contributions.h"
#include "combat/fire_kind.h"
#include "combat/flanking.h"
#include "model/attack_orders.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/hex_stack_queries.h"
#include "model/program_state.h"
#include "model/unit_record.h"
#include "model/unit_table.h"

bool hexHasConvergingAttacks(int column, int row)
{
    const int side = currentSide;
    if (!isOnMap(column, row) || side < 0 || side > 1)
        return false;
    // The sides the stack's units were attacked from this turn count with the planned ones, so a
    // stack flanked already stays so. (A thinly held hex, flanked in battle whatever the sides,
    // is left out: this asks where the attacks come from.)
    std::uint32_t sides = 0;
    forEachPresentUnitInHex(column, row,
                            [&](const CUnitType* unit) { sides |= unit->characteristics & kAllAttackDirections; });
    for (int i = side * kUnitsPerForce; i < (side + 1) * kUnitsPerForce; ++i) {
        const CUnitType* unit = unitAt(i);
        if (unit->targetColumn != column || unit->targetRow != row || !canExecuteAttackOrder(unit) ||
            !areHexesAdjacent(column, row, unit->column, unit->row))
            continue;
        sides |= defenderDirectionBit(hexDirection(column, row, unit->column, unit->row));
    }
    return attackDirectionsFlank(sides, false);
}
