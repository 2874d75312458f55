// The " UNITS " group of the button bar.
#include "panels/button_bar_units_group.h"

#include "options/player_options.h"
#include "options/display_preferences.h"
#include "panels/panel_hooks.h"
#include "engine/assault_checks.h"
#include "engine/formation_navigation.h"
#include "engine/unit_selection.h"
#include "graphics/map_geometry.h"
#include "mapview/map_option_commands.h"
#include "mapview/map_overlays.h"
#include "mapview/selected_unit_view.h"
#include "graphics/view_metrics.h"
#include "model/formation_table.h"
#include "model/name_tables.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "model/unit_texts.h"
#include "text/game_text.h"
#include "text/menu_commands.h"

namespace {

// The kinds are named as the counter values editor names them (0..21, then 100..120 at 22..42),
// with the short forms of its four longest names.
constexpr int kSingleKindCount = 22;
// Stack kinds run from 100 to 120 and follow the 22 single kinds in counterValueNames, so kind 100
// is entry 22 and kind 120 entry 42.
constexpr int kFirstStackKind = 100;
constexpr int kStackKindCount = 21;

// A name that strengthKindName returns in place of the one in counterValueNames.
struct ShortKindName {
    int kind;
    TextRef name;
};
const ShortKindName shortKindNames[] = {
    {19, TextRef{&BOMBARDMENT_DEFENSE_STRING}},             // "Bombardment Dfns"
    {21, TextRef{&DEFENDING_TERRAIN_CHECK_STRING}},         // "Defending Terrain"
    {118, TextRef{&AGGREGATE_ANTI_FORTIFICATION_STRING}},   // "Stk Anti-Fortification"
    {119, TextRef{&AGGREGATE_BOMBARDMENT_DEFENSE_STRING}},  // "Stk Bombrdment Dfs"
};

// Each row holds the option's value, the image and the word for the status text. A value without a
// row gets no button.
constexpr BarOptionState unitVisibilityStates[] = {
    {1, 1208, TextRef{&VISIBLE_STRING}},
    {0, 1209, TextRef{&INVISIBLE_STRING}},
};

// Used only in the 3D views. The rows cover the values 2 and 1; with any other value
// buildUnitIconButton adds no button.
constexpr BarOptionState basesStates[] = {
    {2, 1300, TextRef{&UNIT_ICONS_BASES_HELP}},
    {1, 1301, TextRef{&UNIT_ICONS_NO_BASES_HELP}},
};

// Icon kinds 1 to 4 show two counter values each.
constexpr int kLastStrengthIconKind = 4;
// This kind keeps the default image and changes only the status text.
constexpr int kTimestampIconKind = 6;

// The map follows the selected unit when it stepped out of view.
void followSelectedUnit() { centerOnSelectedUnit(); }

void stepUnit(bool forward)
{
    // The selection must change before the map follows, because followSelectedUnit centers on
    // whatever unit is selected at that moment.
    selectUnit(stepUnitInFormationOrder(selectedUnit, forward, isGameInPlay()), true, true);
    followSelectedUnit();
}

// `step` is -1 for the previous formation and 1 for the next; as in stepUnit, the selection comes
// before the centering.
void stepFormation(int step)
{
    selectFormationUnit(step, isGameInPlay());
    followSelectedUnit();
}

void openPlannedCombats()
{
    // Worked out at the click, not when the button is built, so the dialog opens on the target of
    // the unit selected now, or on (-1, -1) without one.
    const MapHex hex = plannedCombatsHex();
    panel_hook::openPlannedCombatsDialog(hex.column, hex.row);
}

// Needs an icon kind from 1 to 4, which the caller checks; kind 0 would read before the start of
// the array. The kinds own consecutive pairs of userIcons: kind 1 reads entries 0 and 1, kind 3
// entries 4 and 5.
std::string strengthIconStatus(int iconKind)
{
    const int* pairs = shellFileOptions.userIcons;
    const int first = pairs[2 * (iconKind - 1)];
    const int second = pairs[2 * (iconKind - 1) + 1];
    return std::string(UNIT_ICONS_STRING)
        .append(strengthKindName(first))
        .append(AND_STRING)
        .append(strengthKindName(second))
        .append(STRENGTH_STRING);
}

// The view mode at build time decides which option the button shows: the bases in a 3D view, the
// unit icon kind otherwise.
void buildUnitIconButton(MapPanelButtons& bar, StaticStackPanel& column, const ButtonBarEntry& entry)
{
    if (isView3d(mapViewMode())) {
        const BarOptionState* state = findBarOptionState(basesStates, mapOptions.bases3d);
        if (state == nullptr)
            return;
        // Here the mouse button is ignored, unlike in the flat view, where only button 0 cycles
        // the icon mode.
        addBarButton(column, state->imageIndex, UNIT_ICON_MODE_HELP, state->word.get())->clickAction =
            rebuildingAction(bar, [](int) { cycleUnitIconMode(); });
        return;
    }
    // Image 1206 and the movement text are the defaults. Kinds 1 to 4 replace both, kind 6
    // replaces the text alone, and any other kind, such as 0 or 5, keeps them.
    const int kind = mapOptions.unitIconKind;
    int image = 1206;
    std::string status = UNIT_ICONS_MOVEMENT_HELP;
    if (kind >= 1 && kind <= kLastStrengthIconKind) {
        image = 1207;
        status = strengthIconStatus(kind);
    } else if (kind == kTimestampIconKind) {
        status = UNIT_ICONS_MOVEMENT_HELP2;
    }
    // The handler tests the mouse button and not the icon kind, so any button but 0 calls
    // stepCounterValueSet even while the movement icons show.
    addBarButton(column, image, entry.tooltip.get(), status)->clickAction = rebuildingAction(bar, [](int button) {
        if (button == 0)
            cycleUnitIconMode();
        else
            stepCounterValueSet();
    });
}

void buildUnitVisibilityButton(MapPanelButtons& bar, StaticStackPanel& column, const ButtonBarEntry& entry)
{
    // The lookup gives null for a value other than 0 or 1, and the place in the column then stays
    // without this button.
    const BarOptionState* state = findBarOptionState(unitVisibilityStates, mapOptions.unitVisibility);
    if (state == nullptr)
        return;
    addBarButton(column, state->imageIndex, entry.tooltip.get(),
                 barStateText(UNIT_ICONS_ARE_CURRENTLY, state->word.get()))
        ->clickAction = rebuildingAction(bar, [](int button) {
        cycleUnitVisibility(button == 0 ? VisibilityStep::forward : VisibilityStep::backward);
    });
}

}  // namespace

// Goes from the special case to the general one: short names, single kinds, stack kinds, then the
// fallback.
std::string strengthKindName(int kind)
{
    // Has to come first: 19, 21, 118 and 119 also lie in the ranges below and would otherwise get
    // their long names.
    for (const ShortKindName& shortName : shortKindNames)
        if (shortName.kind == kind)
            return shortName.name.get();
    if (kind >= 0 && kind < kSingleKindCount)
        return counterValueNames[kind].get();
    // Kind 105, for example, reads entry 22 + 105 - 100 = 27.
    if (kind >= kFirstStackKind && kind < kFirstStackKind + kStackKindCount)
        return counterValueNames[kSingleKindCount + kind - kFirstStackKind].get();
    // Reached by negative kinds, the gap from 22 to 99 and anything above 120, so no kind indexes
    // outside the 43 names.
    return AGGREGATE_DEFENDING_TERRAIN_CHECK_STRING;
}

MapHex plannedCombatsHex()
{
    const CUnitType* unit = selectedUnit;
    // The table check stands first so that the order checks and the target fields are reached only
    // for a unit in the table. Either order check is enough.
    if (isUnitInTable(unit) && (hasPendingAttackOrder(unit) || canExecuteAttackOrder(unit)))
        return {unit->targetColumn, unit->targetRow};
    return {-1, -1};
}

bool buildUnitsGroupButton(MapPanelButtons& bar, StaticStackPanel& column, const ButtonBarEntry& entry)
{
    // Points at the entry's text and is used only while the button is being built; no click
    // handler captures it.
    const char* tooltip = entry.tooltip.get();
    // The three status texts are lambdas so that only the case taken composes one. They read the
    // selection at build time, which is why the stepping buttons use rebuildingAction: a step
    // changes the unit or formation named here.
    const auto unitStatus = [] { return barIdentityText(CURRENT_UNIT_STRING, getUnitFullName(selectedUnit)); };
    const auto formationStatus = [] {
        return barIdentityText(CURRENT_FORMATION_STRING, formationName(selectedFormation));
    };
    const auto armyStatus = [] { return barIdentityText(CURRENT_ARMY_STRING, forceName(currentSide)); };
    switch (entry.button) {
    case BarButton::PreviousUnit:
        addBarButton(column, 901, tooltip, unitStatus())->clickAction =
            rebuildingAction(bar, [](int) { stepUnit(false); });
        return true;
    case BarButton::NextUnit:
        addBarButton(column, 900, tooltip, unitStatus())->clickAction =
            rebuildingAction(bar, [](int) { stepUnit(true); });
        return true;
    case BarButton::UnitInfo:
        addBarButton(column, 1111, tooltip, unitStatus())->clickAction = plainAction([](int) {
            // Checked at the click, since the selection may have changed or gone since the button
            // was built.
            if (isUnitInTable(selectedUnit))
                panel_hook::openUnitDialog(selectedUnit);
        });
        return true;
    case BarButton::PreviousFormation:
        addBarButton(column, 903, tooltip, formationStatus())->clickAction =
            rebuildingAction(bar, [](int) { stepFormation(-1); });
        return true;
    case BarButton::NextFormation:
        addBarButton(column, 902, tooltip, formationStatus())->clickAction =
            rebuildingAction(bar, [](int) { stepFormation(1); });
        return true;
    case BarButton::FormationInfo:
        addBarButton(column, 805, tooltip, formationStatus())->clickAction = plainAction([](int) {
            // A formation whose index is kFormationsPerForce or higher opens nothing, and neither
            // does a missing selection.
            if (selectedFormation != nullptr && formationIndex(selectedFormation) < kFormationsPerForce)
                panel_hook::openFormationDialog(selectedFormation);
        });
        return true;
    case BarButton::UnitOob:
        addBarButton(column, 411, tooltip, armyStatus())->clickAction =
            plainAction([](int) { panel_hook::openDialogByClass("CAllUnitsDialogNew", DialogOpening::Push, 1); });
        return true;
    case BarButton::FormationOob:
        addBarButton(column, 410, tooltip, armyStatus())->clickAction =
            plainAction([](int) { panel_hook::openDialogByClass("AllFormations", DialogOpening::Push, 1); });
        return true;
    case BarButton::AirOob:
        addBarButton(column, 1110, tooltip, armyStatus())->clickAction =
            plainAction([](int) { panel_hook::openDialogByClass("AirUnitsDialogNew", DialogOpening::Push, 1); });
        return true;
    case BarButton::UnitIconMode: buildUnitIconButton(bar, column, entry); return true;
    case BarButton::PlannedCombats:
        addBarButton(column, 511, tooltip, armyStatus())->clickAction = plainAction([](int) { openPlannedCombats(); });
        return true;
    case BarButton::CombatResults:
        // The battle list is modal: the click returns once it is closed.
        addBarButton(column, 510, tooltip, armyStatus())->clickAction =
            plainAction([](int) { panel_hook::openDialogByClass("AllBattlesDialog", DialogOpening::Show, 1); });
        return true;
    case BarButton::UnitVisibility: buildUnitVisibilityButton(bar, column, entry); return true;
    case BarButton::Help:
        addBarButton(column, 809, tooltip, SHOW_HELP_BUTTON_HELP)->clickAction = postingAction(command_id::helpTopics);
        return true;
    default: return false;
    }
}
