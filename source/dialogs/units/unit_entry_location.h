// The editors' change of a unit's entry hex from the all-units list.
#pragma once

#include "model/unit_record.h"

// Asks for a new entry column and row (the current ones as defaults). A unit arriving by turn or
// by event keeps them as its entry hex; a placed unit moves there when the hex accepts it, else
// the player is told and the unit stays. True when something changed.
bool changeUnitEntryLocation(CUnitType* unit);
