// Stand-ins for the turn engine's services that the combat phase and the map orders call.
#include "engine/pending_combat-battles.h"

#include "model/unit_table.h"

// stand-in until move-exec lands
bool resolveOverrun(CUnitType* /*unit*/, int /*column*/, int /*row*/, int /*kind*/) { return false; }

// stand-in until move-exec lands
void setUnitMovingStatus(CUnitType* unit, int /*percent*/)
{
    if (isUnitInTable(unit))
        setUnitStatus(unit, kStatusMoving);
}

// stand-in until path-core lands
void cutPathStepListAfterStart() {}
