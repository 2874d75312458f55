// Incomplete: the unit, combat, information, option and editor dialogs arrive with their own
// work; until then each entry point logs its first use and says in the status line that the
// screen is not available yet.
#include "dialogs/dialog_entry_points.h"

#include "dialogs/units/all_units_dialog.h"
#include "dialogs/units/formation_list.h"
#include "model/play_state.h"
#include "model/program_state.h"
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
    if (className == "CAllUnitsDialogNew") {
        openAllUnitsList(selectedUnit, nullptr);
        return true;
    }
    if (className == "AllFormations") {
        openAllFormationsList(selectedFormation);
        return true;
    }
    if (className == "BigMapPanelMicroview") {
        openBigMicroview();
        return true;
    }
    notAvailableYet(className);
    return false;
}

void openCombatDialog(int, int) { notAvailableYet("openCombatDialog"); }
void openPlannedCombatsDialog(int, int) { notAvailableYet("AllPlannedCombats"); }
void showVersionWarning() { noteStandInCall("showVersionWarning"); }
