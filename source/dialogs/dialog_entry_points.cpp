// Dialogs opened by their class name: the commands, the bar's buttons and the side start name the
// dialog they want; a name without a dialog is logged and opens nothing.
#include "dialogs/dialog_entry_points.h"

#include "dialogs/combat/attack_planning_dialog.h"
#include "dialogs/events/event_editor.h"
#include "dialogs/information/about_dialog.h"
#include "dialogs/information/calendar_dialog.h"
#include "dialogs/information/environment_editor.h"
#include "dialogs/information/expected_reinforcements.h"
#include "dialogs/information/recent_reinforcements.h"
#include "dialogs/information/replacements_dialog.h"
#include "dialogs/information/scenario_text_dialogs.h"
#include "dialogs/information/scenario_properties_dialog.h"
#include "dialogs/information/situation_briefing.h"
#include "dialogs/information/text_lines_dialog.h"
#include "dialogs/information/theater_options_dialog.h"
#include "dialogs/information/version_warning.h"
#include "dialogs/options/game_option_dialog.h"
#include "dialogs/options/player_option_dialogs.h"
#include "dialogs/options/rule_presets_dialog.h"
#include "dialogs/information/weather_dialog.h"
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
#include "model/unit_table.h"
#include "options/player_options.h"
#include "panels/microview_panels.h"
#include "ui/dialog_stack.h"

#include <string>

namespace {

// The name arrives as a string_view, which operator+ does not join to a std::string in every
// language version, so it is appended to a string built first. Reached only after the table lookup
// in openDialogByClass has failed.
void logUnknownDialogClass(std::string_view className)
{
    // The view is copied into the temporary string here, so the log line does not depend on the
    // caller's buffer.
    gameHost().logLine("General  :", std::string("no dialog of class ").append(className));
}

// The dialogs that have their screens; their own openers decide whether they wait.
bool openBuiltDialog(std::string_view className, DialogOpening how, int flag)
{
    // One table row: a class name and a plain function pointer. A pointer is enough because no
    // entry captures anything; whatever an opener needs, such as selectedUnit, is read from
    // program state when it is called.
    struct Opener {
        // Compared whole and case-sensitively, so the "New" endings and the leading C of
        // "CAllUnitsDialogNew" are part of the key.
        std::string_view className;
        // How the caller asked for it (pushed, shown, in place of the top one) and its flag.
        void (*open)(DialogOpening how, int flag);
    };
    // Most entries drop both arguments. Those that test `how == DialogOpening::Show` reduce it to
    // a yes or no, "NewsDialogNew" also turns any nonzero flag into true, and openRulePresets and
    // openGameOptions stand in the table directly, so they receive both values unchanged. A new
    // entry has to match the two-argument signature even when it ignores both.
    static constexpr Opener kOpeners[] = {
        {"AboutDialog", [](DialogOpening, int) { openAboutDialog(); }},
        {"AirDialog", [](DialogOpening, int) { openAirBriefing(); }},
        {"AirUnitsDialogNew", [](DialogOpening, int) { openAirUnitReport(); }},
        {"AllBattlesDialog", [](DialogOpening, int) { showBattleListDialog(); }},
        {"AllPlannedCombats", [](DialogOpening, int) { openPlannedCombatsList(); }},
        {"CAllUnitsDialogNew", [](DialogOpening, int) { openAllUnitsList(selectedUnit, nullptr); }},
        {"AllFormations", [](DialogOpening, int) { openAllFormationsList(selectedFormation); }},
        {"GameDescription", [](DialogOpening, int) { openGameDescription(); }},
        {"FormationDialogNew", [](DialogOpening, int) { openFormationDialog(selectedFormation); }},
        {"BigMapPanelMicroview", [](DialogOpening, int) { openBigMicroview(); }},
        {"CalendarDialog", [](DialogOpening, int) { openCalendar(); }},
        {"DesignerGameOptionPresetDialog", openRulePresets},
        {"DiplomacyDialog", [](DialogOpening, int) { pushDiplomacyDialog(); }},
        {"EventsDialogNew", [](DialogOpening, int) { openEventEditor(); }},
        {"EnvironmentEditor", [](DialogOpening how, int) { openEnvironmentEditor(how == DialogOpening::Show); }},
        {"GameOptionDialog", openGameOptions},
        {"PlayerOptionDialog", [](DialogOpening how, int) { openPlayerOptions(how == DialogOpening::Show); }},
        {"NewsDialogNew", [](DialogOpening how, int flag) { openNewsDialog(how == DialogOpening::Show, flag != 0); }},
        {"PropertiesDialog", [](DialogOpening, int) { openScenarioProperties(); }},
        {"ReinforcementsExpectedDialogNew", [](DialogOpening, int) { openExpectedReinforcements(); }},
        {"ReinforcementsRecentDialogNew", [](DialogOpening, int) { openRecentReinforcements(); }},
        {"ReplacementsDialog", [](DialogOpening, int) { openReplacementsDialog(); }},
        {"SituationBriefingDialog", [](DialogOpening how, int) { openSituationBriefing(how == DialogOpening::Show); }},
        {"StrategicOptionDialogNew", [](DialogOpening, int) { openTheaterOptions(); }},
        {"UnitDialogNew", [](DialogOpening, int) { openUnitDialog(selectedUnit); }},
        {"UnitReplacementDialog", [](DialogOpening, int) { openUnitReplacementDialog(); }},
        {"WeatherDialog", [](DialogOpening, int) { openWeatherBriefing(); }},
    };
    // A linear search that stops at the first match, so a second entry with the same name would
    // never be reached.
    for (const Opener& opener : kOpeners) {
        if (opener.className == className) {
            opener.open(how, flag);
            // The openers return nothing, so true means that an opener was run, not that a dialog
            // is now on the screen.
            return true;
        }
    }
    // Also the answer for an empty name, since no entry has one.
    return false;
}

}  // namespace

// Looks the name up through openBuiltDialog and logs it only on a miss. The result tells the
// caller whether the name was known; with DialogOpening::Show the opener may already have run its
// dialog to the end by the time true comes back.
bool openDialogByClass(std::string_view className, DialogOpening how, int flag)
{
    if (openBuiltDialog(className, how, flag))
        return true;
    logUnknownDialogClass(className);
    return false;
}

// Goes through the same table as the commands, so both dialogs open exactly as they would by name.
// The results are ignored because both names are in the table.
void showGameAndPlayerOptions()
{
    // Each runs to its end before the next opens; the pointer stays where the player left it.
    openDialogByClass("GameOptionDialog", DialogOpening::Show, 1);
    // The flag is 0 only to fill the parameter: this entry passes on just whether the dialog is
    // shown. The 1 given to the game options does reach openGameOptions.
    openDialogByClass("PlayerOptionDialog", DialogOpening::Show, 0);
}

// Passes nullUnit because the planning starts from a hex here, not from a unit.
void openCombatDialog(int column, int row) { openCombatDialog(nullUnit, column, row, false, 0); }

// Differs from the two-argument form in passing kAllCombatsPicture instead of 0 and in handing
// over a callback.
void openCombatDialog(int column, int row, std::function<void()> onClosed)
{
    // The callback is moved, so the parameter is left without a usable value after this call.
    openCombatDialog(nullUnit, column, row, false, kAllCombatsPicture, std::move(onClosed));
}
// Uses the opener's form that takes a hex; the "AllPlannedCombats" entry calls it without one.
void openPlannedCombatsDialog(int column, int row) { openPlannedCombatsList(column, row); }
void showVersionWarning()
{
    // The flag is tested before the dialog is built, so with the warning switched off the call has
    // no effect.
    if (!shellFileOptions.showVersionWarning)
        return;
    showDialog(std::make_shared<VersionWarning>());
}
