// Opening the unit and formation dialogs from the map.
#pragma once

#include "model/formation_record.h"
#include "model/unit_record.h"

// The unit dialog for the unit, pushed on the dialog stack.
void openUnitDialog(CUnitType* unit);
// The formation dialog for the formation, pushed on the dialog stack.
void openFormationDialog(FormationRecord* formation);
