// Stand-ins for the turn engine's services that the combat phase and the map orders call.
#include "engine/pending_combat-battles.h"

#include "engine/movement_costs.h"
#include "model/hex_geometry.h"
#include "model/unit_table.h"

// stand-in until world-events lands
int communicationsRoll(const CUnitType* unit)
{
    if (!isValidUnit(unit) || !unitHasEquipment(unit))
        return 100;
    return 100;
}

// stand-in until move-exec lands: a neighbouring hex within the unit's movement left.
bool checkUnitEntry(const CUnitType* unit, int column, int row, int /*ownHexAnswer*/)
{
    if (!isValidUnit(unit) || !areHexesAdjacent(unit->column, unit->row, column, row))
        return false;
    const MoveCost cost = landMoveCostForUnit(unit, unit->column, unit->row, column, row, true);
    return cost.effectiveCost <= unit->movementLeft;
}

// stand-in until move-exec lands
bool resolveOverrun(CUnitType* /*unit*/, int /*column*/, int /*row*/, int /*kind*/) { return false; }

// stand-in until move-exec lands
bool resolveHexEntry(CUnitType* /*mover*/, CUnitType* /*unit*/, int /*column*/, int /*row*/, int /*mode*/)
{
    return false;
}

// stand-in until move-exec lands
void setUnitMovingStatus(CUnitType* unit, int /*percent*/)
{
    if (isUnitInTable(unit))
        setUnitStatus(unit, kStatusMoving);
}

// stand-in until move-exec lands
void clearPlannedPath() {}

// stand-in until path-core lands
void cutPathStepListAfterStart() {}
