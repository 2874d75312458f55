// The dialogs the panels open, as registered.
#include "panels/panel_hooks.h"

PanelHooks& panelHooks()
{
    static PanelHooks hooks;
    return hooks;
}

namespace panel_hook {

void openUnitDialog(CUnitType* unit)
{
    if (panelHooks().openUnitDialog)
        panelHooks().openUnitDialog(unit);
}

void openFormationDialog(FormationRecord* formation)
{
    if (panelHooks().openFormationDialog)
        panelHooks().openFormationDialog(formation);
}

bool openDialogByClass(std::string_view className, DialogOpening how, int flag)
{
    return panelHooks().openDialogByClass ? panelHooks().openDialogByClass(className, how, flag) : false;
}

void openPlannedCombatsDialog(int column, int row)
{
    if (panelHooks().openPlannedCombatsDialog)
        panelHooks().openPlannedCombatsDialog(column, row);
}

}  // namespace panel_hook
