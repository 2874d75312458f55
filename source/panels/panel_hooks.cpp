// The dialogs the panels open, as registered.
#include "panels/panel_hooks.h"

// Keeps one table of callbacks and forwards each panel call to it. The table is a function-local
// static, built on the first call, so code that registers hooks during static initialization still
// finds it ready. Each wrapper tests its member before calling, because calling an empty
// std::function throws std::bad_function_call. Registration writes through the returned reference,
// so a wrapper sees a changed hook at its next call.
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
    // False covers both an unregistered hook and a hook that found no screen.
    return panelHooks().openDialogByClass ? panelHooks().openDialogByClass(className, how, flag) : false;
}

void openPlannedCombatsDialog(int column, int row)
{
    if (panelHooks().openPlannedCombatsDialog)
        panelHooks().openPlannedCombatsDialog(column, row);
}

void drawInteractionModeBox()
{
    if (panelHooks().drawInteractionModeBox)
        panelHooks().drawInteractionModeBox();
}

bool clickInteractionModeButton(bool rightButton)
{
    return panelHooks().clickInteractionModeButton ? panelHooks().clickInteractionModeButton(rightButton) : false;
}

std::string describeHexForDeployment(int column, int row, DeploymentCursor& cursor)
{
    return panelHooks().describeHexForDeployment ? panelHooks().describeHexForDeployment(column, row, cursor)
                                                 : std::string();
}

int mapEditorDrawTool()
{
    return panelHooks().mapEditorDrawTool ? panelHooks().mapEditorDrawTool() : 0;
}

void mapEditorPaletteHoverTexts(std::string& line1, std::string& line2)
{
    if (panelHooks().mapEditorPaletteHoverTexts)
        panelHooks().mapEditorPaletteHoverTexts(line1, line2);
}

}  // namespace panel_hook
