// The editors' change of a unit's entry hex from the all-units list.
#pragma once

#include "model/unit_record.h"

class WideTextButtonComponent;

// Asks for a new entry column and row (the current ones as defaults). A unit arriving by turn or
// by event keeps them as its entry hex; a placed unit moves there when the hex accepts it, else
// the player is told and the unit stays. True when something changed.
bool changeUnitEntryLocation(CUnitType* unit);
// The editors' location button of a unit's row: its help and the unit's full name as tooltips, and
// a click that changes the entry hex and shows the new one.
void makeUnitLocationButton(WideTextButtonComponent& button, CUnitType* unit);
