// Incomplete: the combat report, information, option and editor dialogs arrive with their own
// work; until then opening one by its class logs its first use and says in the status line that
// the screen is not available yet.
#include "dialogs/dialog_entry_points.h"

#include "dialogs/combat/attack_planning_dialog.h"
#include "dialogs/unit_dialog_openers.h"
#include "dialogs/units/air_units_dialogs.h"
#include "dialogs/units/all_units_dialog.h"
#include "dialogs/units/battle_list.h"
#include "dialogs/units/formation_list.h"
#include "dialogs/units/planned_combats_list.h"
#include "dialogs/units/replacement_priority_dialog.h"
#include "base/game_host.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include "model/stand_in_calls.h"
#include "model/unit_table.h"
#include "panels/microview_panels.h"

#include <string>

namespace {

void notAvailableYet(std::string_view what)
{
    noteStandInCall(what);
    if (gameHost().isMapScreenUp())
        gameHost().showStatusLine(2, std::string(what).append(": this screen is not available yet."));
}

// The dialogs that have their screens; their own openers decide whether they wait.
bool openBuiltDialog(std::string_view className)
{
    struct Opener {
        std::string_view className;
        void (*open)();
    };
    static constexpr Opener kOpeners[] = {
        {"AirDialog", openAirBriefing},
        {"AirUnitsDialogNew", openAirUnitReport},
        {"AllBattlesDialog", showBattleListDialog},
        {"AllPlannedCombats", [] { openPlannedCombatsList(); }},
        {"CAllUnitsDialogNew", [] { openAllUnitsList(selectedUnit, nullptr); }},
        {"AllFormations", [] { openAllFormationsList(selectedFormation); }},
        {"FormationDialogNew", [] { openFormationDialog(selectedFormation); }},
        {"BigMapPanelMicroview", openBigMicroview},
        {"UnitDialogNew", [] { openUnitDialog(selectedUnit); }},
        {"UnitReplacementDialog", openUnitReplacementDialog},
    };
    for (const Opener& opener : kOpeners) {
        if (opener.className == className) {
            opener.open();
            return true;
        }
    }
    return false;
}

}  // namespace

bool openDialogByClass(std::string_view className, DialogOpening, int)
{
    if (openBuiltDialog(className))
        return true;
    notAvailableYet(className);
    return false;
}

void showGameAndPlayerOptions()
{
    // Each runs to its end before the next opens; the pointer stays where the player left it.
    openDialogByClass("GameOptionDialog", DialogOpening::Show, 0);
    openDialogByClass("PlayerOptionDialog", DialogOpening::Show, 0);
}

void openCombatDialog(int column, int row) { openCombatDialog(nullUnit, column, row, false, 0); }

void openCombatDialog(int column, int row, std::function<void()> onClosed)
{
    openCombatDialog(nullUnit, column, row, false, kAllCombatsPicture, std::move(onClosed));
}
void openPlannedCombatsDialog(int column, int row) { openPlannedCombatsList(column, row); }
void showVersionWarning() { noteStandInCall("showVersionWarning"); }
