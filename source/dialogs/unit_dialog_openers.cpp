/*
 * Opens the unit and formation dialogs without a pointer target; a unit outside the table opens
 * nothing, a formation is passed on unchecked.
 */
#include "dialogs/unit_dialog_openers.h"

#include "dialogs/units/formation_dialog.h"
#include "dialogs/units/unit_dialog.h"
#include "model/unit_table.h"
#include "ui/dialog_stack.h"

void openUnitDialog(CUnitType* unit)
{
    if (isUnitInTable(unit))
        pushDialog(std::make_shared<UnitDialogNew>(unit, true, kNoPointerTarget));
}
void openFormationDialog(FormationRecord* formation) { showFormationDialog(formation, kNoPointerTarget); }
