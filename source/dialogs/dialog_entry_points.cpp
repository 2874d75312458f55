// Incomplete: the unit, combat, information, option and editor dialogs arrive with their own
// work; until then each entry point logs its first use and says in the status line that the
// screen is not available yet.
#include "dialogs/dialog_entry_points.h"

#include "model/game_host.h"
#include "model/stand_in_calls.h"
#include "panels/microview_panels.h"

#include <string>

namespace {

void notAvailableYet(std::string_view what)
{
    noteStandInCall(what);
    if (gameHost().isMapScreenUp())
        gameHost().showStatusLine(2, std::string(what).append(": this screen is not available yet."));
}

}  // namespace

bool openDialogByClass(std::string_view className, DialogOpening, int)
{
    if (className == "BigMapPanelMicroview") {
        openBigMicroview();
        return true;
    }
    notAvailableYet(className);
    return false;
}

void openCombatDialog(int, int) { notAvailableYet("openCombatDialog"); }
void showVersionWarning() { noteStandInCall("showVersionWarning"); }
