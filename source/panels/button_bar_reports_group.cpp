// The " REPORTS " group of the button bar.
#include "panels/button_bar_reports_group.h"

#include "engine/unit_selection.h"
#include "graphics/map_geometry.h"
#include "graphics/presentation.h"
#include "model/formation_table.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include "model/theater_options.h"
#include "panels/map_panel_manager.h"
#include "text/game_text.h"
#include "text/menu_commands.h"
#include "ui/dialog_stack.h"

namespace {

// The briefings: a click posts the menu command of the briefing and nothing else.
struct BriefingButton {
    // Matched against the entry's button; the lookup goes by this value, so the order of the rows
    // does not matter.
    BarButton button;
    int imageIndex;
    // The fourth argument of addBarButton; the tooltip comes from the page table's entry instead.
    TextRef status;
    int command;
};

// A briefing needs only a row here, since buildReportsGroupButton searches this table before its
// switch. A button with neither a row nor a case is reported as not belonging to the group.
const BriefingButton briefingButtons[] = {
    {BarButton::SituationBrief, 1101, TextRef{&SHOW_SITREP_BRIEF_BUTTON_HELP}, command_id::situationBriefing},
    {BarButton::ScenarioBrief, 1100, TextRef{&SHOW_SCENARIO_BRIEF_BUTTON_HELP}, command_id::scenarioBriefing},
    {BarButton::WeatherBrief, 1102, TextRef{&SHOW_WEATHER_BRIEF_BUTTON_HELP}, command_id::weatherBriefing},
    {BarButton::AirBrief, 1103, TextRef{&SHOW_AIR_BRIEF_BUTTON_HELP}, command_id::airBriefing},
    {BarButton::News, 1104, TextRef{&SHOW_NEWS_BUTTON_HELP}, command_id::recentNews},
    {BarButton::Inventory, 1106, TextRef{&SHOW_INVENTORY_BUTTON_HELP}, command_id::replacements},
    {BarButton::Reinforcements, 1105, TextRef{&SHOW_REINFORCEMENTS_BUTTON_HELP}, command_id::expectedReinforcements},
    {BarButton::RecentReinforcements, 1410, TextRef{&SHOW_RECENT_REINFORCEMENTS_BUTTON_HELP},
     command_id::recentReinforcements},
};

// The panels the unit panel button swaps between.
constexpr int kStackPanelId = 37;
constexpr int kUnitViewPanelId = 38;

// Switches the display mode first and then refreshes the visible panels with the two ids, so that
// they redraw after the switch.
void toggleUnitPanel()
{
    toggleUnitViewPanel();
    // Copied: a refresh may open or close dialogs.
    const std::vector<std::shared_ptr<BaseDialog>> open = dialogStack();
    // The id loop is the outer one, so visible dialogs with id 38 are refreshed before those with
    // id 37, wherever they stand in the stack. Null and hidden entries are skipped.
    for (int id : {kUnitViewPanelId, kStackPanelId})
        for (const auto& dialog : open)
            if (dialog != nullptr && dialog->dialogId() == id && dialog->visible)
                dialog->RefreshDialog(true);
}

// The tooltip names the mode a click switches to, while the status names the current one: with
// group composition on, the tooltip offers the unit stack. Image and texts are fixed when the
// button is built, so a mode changed elsewhere shows only after the next build.
void buildUnitPanelButton(MapPanelButtons& bar, StaticStackPanel& column)
{
    const bool groupComposition = groupCompositionMode != 0;
    addBarButton(column, groupComposition ? 2011 : 1811,
                 groupComposition ? TOGGLE_UNIT_PANEL_STACK_HELP : TOGGLE_UNIT_PANEL_GROUP_COMPOSITION_HELP,
                 groupComposition ? UNIT_PANEL_GROUP_COMPOSITION_DISPLAY_MODE : UNIT_PANEL_STACK_DISPLAY_MODE)
        ->clickAction = rebuildingAction(bar, [](int) { toggleUnitPanel(); });
}

// A right click moves the selected formation alone; the grid is built anew either way.
void moveSelectedFormation(MapPanelButtons& bar)
{
    // The computer's moves may close the bar (the end of the scenario): it lives to the end.
    const auto keep = bar.weak_from_this().lock();
    const int formation = formationIndex(selectedFormation);
    // Outside play no moves are made, but the bar is still rebuilt, refreshed and presented below.
    if (isGameInPlay())
        planOrExecuteMoves(false, formation);
    // The rebuild comes before the refresh and the refresh before presenting, so the screen gets
    // the new grid and not the old one.
    bar.rebuildButtonPanel();
    bar.RefreshDialog(true);
    presentScreen(false, false);
}

// programState is read while building, so the choice between the working button and the hint holds
// until the bar is built again.
void buildMovePoButton(MapPanelButtons& bar, StaticStackPanel& column)
{
    // This variant gets no click action; the early return keeps the handler below for move
    // planning.
    if (programState != kStateMovePlanning) {
        // Outside move planning the button only says how to get there.
        addBarButton(column, 1512, SHOW_PO_MOVE_HELP2, SHOW_PO_MOVE_BUTTON_HELP2);
        return;
    }
    // The handler keeps a reference to the bar, not a share in it, so the bar must outlive the
    // button. moveSelectedFormation takes its own share for the length of the move.
    addBarButton(column, 1505, SHOW_PO_MOVE_HELP, SHOW_PO_MOVE_BUTTON_HELP)->clickAction =
        [&bar](int button, bool* playSound) {
            *playSound = true;
            // Button 0 only posts the command; any other button runs the formation's move inside
            // the click itself.
            if (button == 0)
                postCommand(command_id::executeMoves);
            else
                moveSelectedFormation(bar);
            return true;
        };
}

}  // namespace

// Looks in the briefing table first and then in the switch. BarButton::News, for example, finds
// the row with image 1104 and posts recentNews, while EndTurn and Undo, which also stand on the
// reports page, match neither and give false.
bool buildReportsGroupButton(MapPanelButtons& bar, StaticStackPanel& column, const ButtonBarEntry& entry)
{
    for (const BriefingButton& row : briefingButtons)
        if (row.button == entry.button) {
            addBarButton(column, row.imageIndex, entry.tooltip.get(), row.status.get())->clickAction =
                postingAction(row.command);
            return true;
        }
    // 1 marks the formation tracks as shown and 2 all tracks, so at most one of the two track
    // buttons has its "hide" face. With any other value both offer to show tracks.
    const int pathMode = mapView.formationLineMode;
    const bool planning = programState == kStateMovePlanning;
    switch (entry.button) {
    case BarButton::TheaterBrief:
        // Only the picture depends on the count: 1211 without theater options, 1210 with some. The
        // command is posted in both cases.
        addBarButton(column, countTheaterOptions(currentSide) == 0 ? 1211 : 1210, entry.tooltip.get(),
                     SHOW_THEATER_BRIEF_BUTTON_HELP)
            ->clickAction = postingAction(command_id::theaterOptions);
        return true;
    case BarButton::UnitPanelStack: buildUnitPanelButton(bar, column); return true;
    case BarButton::FormationPoTracks:
        // The entry's tooltip is the "hide" text, so it is passed over here: mode 1 gives image
        // 1502 with that text, any other mode 1506 with the text for showing.
        addBarButton(column, pathMode == 1 ? 1502 : 1506, pathMode == 1 ? SHOW_FORMATION_PO_HELP2 : SHOW_FORMATION_PO_HELP,
                     SHOW_FORMATION_PO_BUTTON_HELP)
            ->clickAction = postingAction(command_id::formationPath);
        return true;
    case BarButton::AllPoTracks:
        addBarButton(column, pathMode == 2 ? 1503 : 1507, pathMode == 2 ? SHOW_ALL_PO_HELP2 : SHOW_ALL_PO_HELP,
                     SHOW_ALL_PO_BUTTON_HELP)
            ->clickAction = postingAction(command_id::allFormationPaths);
        return true;
    case BarButton::PoMode:
        // The entry's own tooltip is the one for leaving PO mode, which fits only during move
        // planning, hence the choice here.
        addBarButton(column, planning ? 1504 : 1508, planning ? SHOW_PO_MODE_HELP3 : SHOW_PO_MODE_HELP2,
                     SHOW_PO_MODE_BUTTON_HELP)
            ->clickAction = postingAction(command_id::planMoves);
        return true;
    case BarButton::MovePo: buildMovePoButton(bar, column); return true;
    default: return false;
    }
}
