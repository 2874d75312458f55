// Incomplete: the unit and formation dialogs arrive with their own work; until then the report
// items of the map's menus open nothing.
#include "dialogs/unit_dialog_openers.h"

#include "dialogs/units/formation_dialog.h"
#include "model/stand_in_calls.h"

void openUnitDialog(CUnitType*) { noteStandInCall("openUnitDialog"); }
void openFormationDialog(FormationRecord* formation) { showFormationDialog(formation, kNoPointerTarget); }
