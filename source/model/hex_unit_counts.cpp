// Counts of units tied to one hex.
#include "model/hex_unit_counts.h"

#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/program_state.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"

int countMovingNavalUnits(int column, int row)
{
    if (!isOnMap(column, row))
        return 0;
    CUnitType* unit = unitAt(hexUnitHead[hexIndex(column, row)]);
    // The top unit alone decides side, equipment and map position for the whole stack; the loop
    // does not test them again.
    if (unitForce(unit) != currentSide || !unitHasEquipment(unit) || !isUnitOnMap(unit))
        return 0;
    constexpr int kStackLimit = 9;
    int count = 0;
    // With a full movement of 40, a ship with 25 left counts, one with 40 or 0 does not.
    for (int i = 0; i < kStackLimit && isUnitInTable(unit); ++i, unit = unitAt(unit->next))
        if (isSeagoingNavalUnit(unit) && unit->movementLeft != 0 && unit->movementLeft != unit->fullMovement)
            ++count;
    return count;
}
