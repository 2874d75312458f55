// Stand-ins for operations owned elsewhere (see the header).
#include "opponent/pending_po-air.h"

#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/hex_stacks.h"
#include "model/attack_orders.h"
#include "model/scenario_state.h"
#include "model/unit_classes.h"
#include "model/unit_strength.h"
#include "model/unit_table.h"

// stand-in until the map display's stack queries land
int countUnitsTargetingHex(int column, int row, int force)
{
    if (force < 0 || force > 1 || !isOnMap(column, row))
        return 0;
    int count = 0;
    for (int i = force * kUnitsPerForce; i < (force + 1) * kUnitsPerForce; ++i) {
        const CUnitType* unit = unitAt(i);
        if (hasAttackOrder(unit) && unit->targetColumn == column && unit->targetRow == row)
            ++count;
    }
    return count;
}

// stand-in until the map display's order menu lands
int nuclearAttackStrength(const CUnitType* unit, int column, int row)
{
    const int force = unitForce(unit);
    if (force > 1 || !isOnMap(column, row) || !hasNuclearCapableEquipment(unit))
        return 0;
    if (forceVariables.nukesAvailable[force][1] <= 0)
        return 0;
    const int distance = hexDistance(unit->column, unit->row, column, row);
    if (distance > unitFireRange(unit))
        return 0;
    return getUnitStrength(unit, 20, kModePlain, distance, 0);
}

