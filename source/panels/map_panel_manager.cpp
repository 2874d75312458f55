// Incomplete: the panel manager arrives with its own work; until then a switch flips the panel's
// flag and a layout switch only computes the layout, and both redraw.
#include "panels/map_panel_manager.h"

#include "graphics/presentation.h"
#include "graphics/screen_layout.h"
#include "model/program_state.h"
#include "model/stand_in_calls.h"
#include "panels/elements_panels.h"
#include "ui/base_dialog.h"
#include "ui/dialog_services.h"

DialogSettings mapPanelSettings(int placementMode)
{
    DialogSettings s;
    s.restorePointerOnClose = false;
    s.pointerTargetId = 2012;
    s.placementMode = placementMode;
    s.draggable = true;
    return s;
}

bool toggleMapPanel(const std::shared_ptr<BaseDialog>& panel)
{
    noteStandInCall("toggleMapPanel");
    if (panel != nullptr)
        panel->toggleVisible();
    rebuildPanelSwitches();
    redrawScreen();
    refreshNonModalDialogs(true);
    return true;
}

bool switchToClassicLayout()
{
    noteStandInCall("switchToClassicLayout");
    if (isGameInPlay()) {
        computePanelLayout();
        rebuildPanelSwitches();
    }
    redrawScreen();
    return true;
}

bool switchToFrameworkLayout()
{
    noteStandInCall("switchToFrameworkLayout");
    if (isGameInPlay()) {
        computeMapOnlyLayout();
        rebuildPanelSwitches();
    }
    redrawScreen();
    return true;
}
