// Play-state words that a saved game carries besides the tables: first side, combat rounds used,
// the selections of the map view and the unit panel. The turn sequence and the combat phase set
// them; the game files read and write them.
#pragma once

#include "model/formation_record.h"
#include "model/unit_record.h"

// The side that moves first in every turn (0 or 1).
extern int firstSide;
// Combat rounds of the current player turn already used (0..10; 999 in an end-of-turn copy).
extern int turnRoundsUsed;
// The formation selected in the editors and the map view; null when none.
extern FormationRecord* selectedFormation;
// The unit shown in the unit panel; the null unit when none.
extern CUnitType* unitPanelUnit;

// Selects the unit (the null unit for none) and its formation: the bare selection, as the editors
// and the rules make it.
void selectUnit(CUnitType* unit);
