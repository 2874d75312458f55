// The objective track a force has chosen for a formation, and the slot the formation is heading
// for now.
#pragma once

#include "model/formation_record.h"

// The formation's slots in the track its force has chosen; null for a force or formation
// outside the tables, or a track number that names no track.
const Objective* chosenObjectiveTrack(int force, int formation);
// The same for a formation record, in the track that `force` has chosen.
const Objective* chosenObjectiveTrack(int force, const FormationRecord* formation);
// In that track: the first slot on the map that the side does not hold yet, else the last slot
// on the map; 99 when no slot lies on the map (or there is no track).
int formationObjectiveSlot(int side, int formation);
