// Copying, cutting and pasting a whole formation in the order-of-battle editor. A force's units
// lie in index order formation by formation, so moving a block shifts the force's tail; every
// reference to a moved unit or formation follows it.
#pragma once

#include "model/unit_record.h"

// False when some unit of the side to move with equipment is divided; with `show` the player is
// told ("DIVIDED UNITS").
bool checkDividedUnits(bool show);
// The selected formation has units with equipment and none of them is divided.
bool formationHasNoDividedUnit();

void copyCurrentFormation();
void cutCurrentFormation();
void pasteFormation();
// Enters the unit and the units after it that belong to no formation into the force's first
// free formation.
void gatherIntoNewFormation(CUnitType* unit);

// The clipboard's unit count (0..32) and the formation the next paste fills (2000: a free one).
int clipboardUnitCount();
int pasteTargetFormation();
