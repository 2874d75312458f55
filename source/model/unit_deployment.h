// Taking a unit off the map and setting it down again, as the editors and the entry choices do.
#pragma once

#include "model/formation_record.h"
#include "model/unit_record.h"

// Takes the unit off its hex when it has items (on the map only, with `onMapOnly`); outside play
// it then waits to arrive by turn.
void pickUpUnit(CUnitType* unit, bool onMapOnly, bool markOnly, bool checkStack);
// Sets the unit on top of the hex's stack when the hex accepts it; the hex becomes its force's
// and the unit Mobile. Refused with the "Deployment" alert.
bool deployUnitHere(int column, int row, CUnitType* unit);
// Every unit of the force (0 or 1) leaves the map and the force's objective tracks are emptied.
// With pickUp each deployed unit is picked up (it waits to arrive by turn); a hex head still
// naming a unit of the force afterwards is corrupt: reported and cleared. Without pickUp (a file
// being loaded) every unit record is reset to not deployed, with no position and no stack link,
// and hex heads naming the force's units or no unit at all are cleared. `used`: the force's
// records from there on are blank ones (units off the map, unlinked, waiting to arrive, of no
// flying kind; formations with empty tracks), which a file being loaded only marks not deployed.
struct ForceRecordsUsed {
    int units = kUnitsPerForce;
    int formations = kFormationsPerForce;
};
void clearForceDeployment(int force, bool pickUp, ForceRecordsUsed used = {});
