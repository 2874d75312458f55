// The formations' objective tracks: the force's current track, inserting a hex into it, closing
// gaps, the small queries the map and the computer player ask, and the arrival of a formation's
// undeployed units at its first objective.
#pragma once

#include "model/formation_record.h"

// The force's current track of the formation (99 entries); null for a formation outside the
// table, a force other than 0 or 1 or a track number out of range.
Objective* currentObjectiveTrack(int force, FormationRecord* formation);
const Objective* currentObjectiveTrack(int force, const FormationRecord* formation);

// Inserts the hex into the force's current track of the formation: the first entry; a second
// entry on the hex of a lone first objective; one hex toward the map centre after the last
// objective it already is; halfway to the next objective; else where the detour is cheapest
// (ties to the lowest slot). Nothing when the track is full.
void insertObjective(int force, FormationRecord* formation, int column, int row);
// An empty entry directly followed by a used one in any of the formation's five tracks.
bool trackHasGap(const FormationRecord* formation);
// Closes the gaps of all five tracks of the formation, keeping the order; a moved-from entry
// becomes empty with value 0.
void compactObjectiveTrack(FormationRecord* formation);
// The same for every formation of both forces.
void compactAllObjectiveTracks();
// The same for the formations with a live unit, as a game file is written.
void compactObjectiveTracks();
// The last entry of the current track is empty.
bool currentTrackHasRoom(int force, const FormationRecord* formation);
// The lowest empty entry of the current track; 99 when all are used (or no track).
int firstFreeObjectiveSlot(int force, const FormationRecord* formation);
// The formation's units that are off the map and not deployed arrive at the hex on turn 0.
void targetFormationUnitsAt(FormationRecord* formation, int column, int row);
// Some formation of either force has an objective at the hex in its force's current track.
bool anyObjectiveAt(int column, int row);
// Per formation of both forces, the highest entry at the hex in the current track takes the value.
void setObjectiveValueAt(int column, int row, int value);
