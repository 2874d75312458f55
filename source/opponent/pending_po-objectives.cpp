// Stand-ins for operations of other owners that the objective routines call.
#include "opponent/pending_po-objectives.h"

#include "model/formation_table.h"
#include "model/hex_map.h"
#include "model/hex_stack_queries.h"
#include "model/scenario_state.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"

// stand-in until the map-input owner lands
int formationObjectiveSlot(int side, int formation)
{
    // The first slot on the map that the side does not hold yet, else the last one on the map.
    const FormationRecord* record = formationAt(side, formation);
    if (record == nullptr)
        return 99;
    const int track = forceVariables.currentTrack[side];
    if (track < 0 || track >= kObjectiveTracks)
        return 99;
    int last = 99;
    for (int slot = 0; slot < kObjectivesPerTrack; ++slot) {
        const Objective& o = record->objectives[track][slot];
        if (!isOnMap(o.column, o.row))
            continue;
        if (hexOwner(o.column, o.row) != side)
            return slot;
        last = slot;
    }
    return last;
}

// stand-in until the map-input owner lands
void enterTacticalReserve(CUnitType* unit)
{
    if (!isUnitOnMap(unit) || !isGroundUnit(unit) || isUnitEmbarked(unit))
        return;
    if (unitStatus(unit) != kStatusTacticalReserve)
        unit->status = kStatusTacticalReserve;
}
