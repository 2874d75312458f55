// Incomplete: the formation dialog arrives with its own work; until then the formation items of
// the map's menus open nothing.
#include "dialogs/unit_dialog_openers.h"

#include "dialogs/units/unit_dialog.h"
#include "model/stand_in_calls.h"
#include "model/unit_table.h"
#include "ui/dialog_stack.h"

void openUnitDialog(CUnitType* unit)
{
    if (isUnitInTable(unit))
        pushDialog(std::make_shared<UnitDialogNew>(unit, true, kNoPointerTarget));
}
void openFormationDialog(FormationRecord*) { noteStandInCall("openFormationDialog"); }
