// The button bar's tab and button tables and the order the rebuild fills its stacks.
#include "panels/button_bar_tables.h"

#include "text/game_text.h"

const TextRef buttonBarTabs[kButtonBarTabCount] = {
    TextRef{&TAB1_STRING},  // " UNITS "
    TextRef{&TAB2_STRING},  // " MAP "
    TextRef{&TAB3_STRING},  // " REPORTS "
    TextRef{&TAB4_STRING},  // " TAB4 ", a page without buttons
};

// Read in rows of four: each row of the listing is one row of the grid, left to right.
const ButtonBarEntry buttonBarEntries[kButtonBarEntryCount] = {
    // Page 0: units
    {BarButton::PreviousUnit, TextRef{&PREVIOUS_UNIT_HELP}},  // 0 "Click here to go to previous unit."
    {BarButton::NextUnit, TextRef{&NEXT_UNIT_HELP}},  // 1 "Click here to go to next unit."
    {BarButton::UnitInfo, TextRef{&UNIT_INFO_HELP}},  // 2 "Click here to display current unit."
    {BarButton::EndTurn, TextRef{&END_YOUR_TURN_HELP}},  // 3 "Click here to end your turn."
    {BarButton::PreviousFormation, TextRef{&PREVIOUS_FORMATION_HELP}},  // 4 "Click here to go to previous formation."
    {BarButton::NextFormation, TextRef{&NEXT_FORMATION_HELP}},  // 5 "Click here to go to next formation."
    {BarButton::FormationInfo, TextRef{&FORMATION_INFO_HELP}},  // 6 "Click here to display current formation."
    {BarButton::Undo, TextRef{&UNDO_HELP}},  // 7 "Click here to undo previous action."
    {BarButton::UnitOob, TextRef{&UNIT_OOB_INFO_HELP}},  // 8 "Click here to display Unit OOB."
    {BarButton::FormationOob, TextRef{&FORMATION_OOB_INFO_HELP}},  // 9 "Click here to display Formation OOB."
    {BarButton::AirOob, TextRef{&AIR_OOB_INFO_HELP}},  // 10 "Click here to display Air OOB."
    {BarButton::UnitIconMode, TextRef{&UNIT_ICON_MODE_HELP2}},  // 11 "Left-click to increment the unit icon display. Right-click to decrement the unit icon display."
    {BarButton::PlannedCombats, TextRef{&PLANNED_COMBAT_INFO_HELP}},  // 12 "Click here to display Planned Combats."
    {BarButton::CombatResults, TextRef{&ALL_COMBAT_RESULTS_INFO_HELP}},  // 13 "Click here to display Combat Results."
    {BarButton::UnitVisibility, TextRef{&TOGGLE_UNIT_VISIBILITY_HELP}},  // 14 "Click here to change unit visibility."
    {BarButton::Help, TextRef{&SHOW_HELP_HELP}},  // 15 "Click here for help."
    // Page 1: map
    {BarButton::SupplyView, TextRef{&TOGGLE_SUPPLYVIEW_HELP}},  // 16 "Click here to change the supply view option."
    {BarButton::WeatherVisibility, TextRef{&TOGGLE_WEATHER_VISIBILITY_HELP}},  // 17 "Click here to change weather visibility."
    {BarButton::ObjectiveVisibility, TextRef{&TOGGLE_OBJECTIVE_VISIBILITY_HELP}},  // 18 "Click here to change objective visibility."
    {BarButton::EndTurn, TextRef{&END_YOUR_TURN_HELP}},  // 19 "Click here to end your turn."
    {BarButton::AirfieldVisibility, TextRef{&TOGGLE_AIRFIELD_VISIBILITY_HELP}},  // 20 "Click here to change airfield visibility."
    {BarButton::PortVisibility, TextRef{&TOGGLE_PORT_VISIBILITY_HELP}},  // 21 "Click here to change port visibility."
    {BarButton::HqVisibility, TextRef{&TOGGLE_HQ_VISIBILITY_HELP}},  // 22 "Click here to reveal HQ units."
    {BarButton::Undo, TextRef{&UNDO_HELP}},  // 23 "Click here to undo previous action."
    {BarButton::Grid, TextRef{&TOGGLE_GRID_HELP}},  // 24 "Click here to change the map grid view option."
    {BarButton::PlaceNames, TextRef{&TOGGLE_PLACENAMES_HELP}},  // 25 "Click here to change the place name view option."
    {BarButton::Possession, TextRef{&TOGGLE_POSSESSION_HELP}},  // 26 "Click here to change the possession view option."
    {BarButton::BattleVisibility, TextRef{&TOGGLE_BATTLES_VISIBILITY_HELP}},  // 27 "Click here to change Battle visibility."
    {BarButton::DecreaseYZoom, TextRef{&DECREASE_Y_ZOOM_HELP}},  // 28 "Click here to decrease the Y-Zoom level."
    {BarButton::IncreaseYZoom, TextRef{&INCREASE_Y_ZOOM_HELP}},  // 29 "Click here to increase the Y-Zoom level."
    {BarButton::DecreaseMapviewScale, TextRef{&DECREASE_MAPVIEW_SCALE_HELP}},  // 30 "Click here to decrease the mapview size."
    {BarButton::IncreaseMapviewScale, TextRef{&INCREASE_MAPVIEW_SCALE_HELP}},  // 31 "Click here to increase the mapview size."
    // Page 2: reports
    {BarButton::SituationBrief, TextRef{&SHOW_SITREP_BRIEF_HELP}},  // 32 "Click here to view the situation briefing."
    {BarButton::ScenarioBrief, TextRef{&SHOW_SCENARIO_BRIEF_HELP}},  // 33 "Click here to view the scenario briefing."
    {BarButton::WeatherBrief, TextRef{&SHOW_WEATHER_BRIEF_HELP}},  // 34 "Click here to view the weather briefing."
    {BarButton::EndTurn, TextRef{&END_YOUR_TURN_HELP}},  // 35 "Click here to end your turn."
    {BarButton::AirBrief, TextRef{&SHOW_AIR_BRIEF_HELP}},  // 36 "Click here to view the air briefing."
    {BarButton::News, TextRef{&SHOW_NEWS_HELP}},  // 37 "Click here to view recent news."
    {BarButton::Inventory, TextRef{&SHOW_INVENTORY_HELP}},  // 38 "Click here to view the inventory and replacements briefing."
    {BarButton::Undo, TextRef{&UNDO_HELP}},  // 39 "Click here to undo previous action."
    {BarButton::Reinforcements, TextRef{&SHOW_REINFORCEMENTS_HELP}},  // 40 "Click here to view expected reinforcements."
    {BarButton::RecentReinforcements, TextRef{&SHOW_RECENT_REINFORCEMENTS_HELP}},  // 41 "Click here to view recent reinforcements."
    {BarButton::TheaterBrief, TextRef{&SHOW_THEATER_BRIEF_HELP}},  // 42 "Click here to view the theater briefing."
    {BarButton::UnitPanelStack, TextRef{&TOGGLE_UNIT_PANEL_STACK_HELP}},  // 43 "Click here to toggle the Unit Panel to Unit Stack."
    {BarButton::FormationPoTracks, TextRef{&SHOW_FORMATION_PO_HELP2}},  // 44 "Click here to hide formation PO tracks."
    {BarButton::AllPoTracks, TextRef{&SHOW_ALL_PO_HELP2}},  // 45 "Click here to hide all PO tracks."
    {BarButton::PoMode, TextRef{&SHOW_PO_MODE_HELP3}},  // 46 "Click here to exit PO Mode."
    {BarButton::MovePo, TextRef{&SHOW_PO_MOVE_HELP}},  // 47 "Click here to move the PO."
};

constinit int buttonBarGroup = 0;

int buttonBarEntryIndex(int page, int stack, int k)
{
    if (!buttonBarPageHasButtons(page) || stack < 0 || stack >= kButtonBarStackCount || k < 0 ||
        k >= kButtonsPerStack)
        return -1;
    return page * kButtonsPerPage + k * kButtonBarStackCount + stack;
}
