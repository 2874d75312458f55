// The objective track a force has chosen for a formation, and the slot it is heading for now.
#include "model/formation_objective_slot.h"

#include "model/formation_table.h"
#include "model/hex_map.h"
#include "model/hex_stack_queries.h"
#include "model/scenario_state.h"

const Objective* chosenObjectiveTrack(int force, int formation)
{
    if (force < 0 || force > 1)
        return nullptr;
    return chosenObjectiveTrack(force, formationAt(force, formation));
}

const Objective* chosenObjectiveTrack(int force, const FormationRecord* record)
{
    if (force < 0 || force > 1 || record == nullptr)
        return nullptr;
    // An event or a file may name a track that does not exist; such a force follows no track.
    const int track = forceVariables.currentTrack[force];
    if (track < 0 || track >= kObjectiveTracks)
        return nullptr;
    return record->objectives[track];
}

int formationObjectiveSlot(int side, int formation)
{
    constexpr int kNoSlot = 99;
    const Objective* track = chosenObjectiveTrack(side, formation);
    if (track == nullptr)
        return kNoSlot;
    int last = kNoSlot;
    for (int slot = 0; slot < kObjectivesPerTrack; ++slot) {
        const Objective& o = track[slot];
        if (!isOnMap(o.column, o.row))
            continue;
        if (hexOwner(o.column, o.row) != side)
            return slot;
        last = slot;
    }
    return last;
}
