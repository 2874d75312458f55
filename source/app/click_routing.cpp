// Click routing: a click no dialog took goes to the handler of the program state, after it has
// stopped the planned moves being carried out or offered the sides back from the computer.
#include "app/click_routing.h"

#include "app/main_window_proc.h"
#include "dialogs/title_screen_clicks.h"
#include "editor/force_editor_clicks.h"
#include "editor/map_editor_clicks.h"
#include "mapview/microview_gestures.h"
#include "graphics/screen_layout.h"
#include "model/program_state.h"
#include "opponent/computer_interrupt.h"
#include "panels/control_panel.h"

namespace {

// The classic mini-map takes clicks only beside the classic panels.
bool classicMicroviewTakes(int button)
{
    return screenLayout.screenLayoutReady != 0 && screenLayout.frameworkPanelsOn == 0 && classicMicroviewTakesClick(button);
}

}  // namespace

bool routeMouseClick(int button)
{
    // A movie or a recording hides the cursor: the click is swallowed.
    if (!cursorShown)
        return true;
    lastClickButton = button;
    if (computerPlayerActing != 0) {
        // Carrying out the planned moves stops at the next step.
        computerPlayerActing = 0;
        computerPlayerRunning = 0;
    } else if (computerPlayerRunning != 0) {
        chooseComputerSides();
    }
    switch (programState) {
    case kStateMapEditor:
        if (!classicMicroviewTakes(button))
            mapEditorClick(button);
        return true;
    case kStatePlay:
    case kStateDeploymentEditor:
    case kStateMovePlanning:
        if (classicMicroviewTakes(button))
            return true;
        return mainAreaClick(button);
    case kStateForceEditor:
        forceEditorClick(button);
        return true;
    case kStateEntryScreen:
        titleScreenClick(button);
        return true;
    default:  // the replay takes no clicks
        return true;
    }
}
