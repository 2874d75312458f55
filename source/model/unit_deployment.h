// Taking a unit off the map and setting it down again, as the editors and the entry choices do.
#pragma once

#include "model/unit_record.h"

// Takes the unit off its hex when it has items (on the map only, with `onMapOnly`); outside play
// it then waits to arrive by turn.
void pickUpUnit(CUnitType* unit, bool onMapOnly, bool markOnly, bool checkStack);
// Sets the unit on top of the hex's stack when the hex accepts it; the hex becomes its force's
// and the unit Mobile. Refused with the "Deployment" alert.
bool deployUnitHere(int column, int row, CUnitType* unit);
// With keep false every unit record of the force leaves the map (column and target column off
// the map, no next unit, status not deployed) and the hexes it headed are emptied; the unit-change
// notification goes out once when a unit had attack orders or flies.
// Incomplete: keep true (the deployed units placed again on their hexes) has no caller yet and
// does nothing.
void undeployForce(int force, bool keep);
