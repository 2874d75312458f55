// Reinforcements: units that arrive on their turn or after their event, placed around their
// arrival hex by rules that depend on the kind of unit.
#pragma once

#include "model/unit_record.h"

// Units waiting for a fired event become due now; then every due unit of the force is placed. A
// unit that finds no hex keeps waiting for the next side start.
void checkReinforcements(int force);
// Places a unit that is off the map around its arrival hex; false when it must wait.
bool placeReinforcement(int turn, CUnitType* unit, int force);
// Places the unit on the nearest hex that takes it, searching squares of growing size around the
// hex up to maxRadius: the first hex of the smallest square wins, columns then rows ascending.
bool placeUnitNear(int force, int column, int row, CUnitType* unit, int maxRadius, bool edgeOnly, bool deepWaterOnly,
                   bool reconstitutedRules);

// The side-start steps as the turn sequence calls them.
void runReplacements(int force);
void runReinforcements(int force);
