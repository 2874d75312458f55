// The " UNITS " group of the button bar.
#include "panels/button_bar_units_group.h"

#include "app/player_options.h"
#include "app/preferences.h"
#include "dialogs/dialog_entry_points.h"
#include "dialogs/unit_dialog_openers.h"
#include "engine/formation_navigation.h"
#include "engine/unit_selection.h"
#include "graphics/map_geometry.h"
#include "graphics/map_option_commands.h"
#include "graphics/map_overlays.h"
#include "graphics/selected_unit_view.h"
#include "graphics/view_metrics.h"
#include "model/attack_order_commands.h"
#include "model/attack_orders.h"
#include "model/formation_table.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "model/unit_texts.h"
#include "text/game_text.h"
#include "text/menu_commands.h"

namespace {

const TextRef singleKindNames[] = {
    TextRef{&ANTI_ARMOR_STRING2},           // 0 "Anti-Armor"
    TextRef{&ANTI_PERSONNEL_STRING2},       // 1 "Anti-Personnel"
    TextRef{&ANTI_AIR_HIGH_STRING2},        // 2 "AA High"
    TextRef{&ANTI_AIR_LOW_STRING2},         // 3 "AA Low"
    TextRef{&DEFENSE_STRING2},              // 4 "Defense"
    TextRef{&ARMOR_DEFENSE_STRING},         // 5 "Armor Defense"
    TextRef{&BOMBARD_STRING2},              // 6 "Bombard"
    TextRef{&RECCE_STRING2},                // 7 "Reconnaissance"
    TextRef{&ENGINEERING_STRING2},          // 8 "Engineering"
    TextRef{&RAIL_REPAIR_STRING2},          // 9 "Rail Repair"
    TextRef{&ANTI_AIR_INTERCEPT_STRING2},   // 10 "AA Intercept"
    TextRef{&MINOR_FORDING_STRING2},        // 11 "Minor Fording"
    TextRef{&MAJOR_FORDING_STRING2},        // 12 "Major Fording"
    TextRef{&ATTACK_STRING2},               // 13 "Attack"
    TextRef{&ANTI_AIR_ALL_STRING},          // 14 "AA All"
    TextRef{&AIRMOBILE_LIFT_STRING2},       // 15 "Airmobile Lift"
    TextRef{&SUPPORT_STRING2},              // 16 "Support"
    TextRef{&POLICE_STRING},                // 17 "Traffic Control"
    TextRef{&ANTI_FORTIFICATION_STRING},    // 18 "Anti-Fortification"
    TextRef{&BOMBARDMENT_DEFENSE_STRING},   // 19 "Bombardment Dfns"
    TextRef{&NUCLEAR_BOMBARD_STRING},       // 20 "Nuclear"
    TextRef{&DEFENDING_TERRAIN_CHECK_STRING},  // 21 "Defending Terrain"
};

// Kinds 100 and up: the same values summed over the stack.
constexpr int kFirstStackKind = 100;
const TextRef stackKindNames[] = {
    TextRef{&AGGREGATE_ANTI_ARMOR_STRING},           // 100 "Stack Anti-Armor"
    TextRef{&AGGREGATE_ANTI_PERSONNEL_STRING},       // 101 "Stack Anti-Personnel"
    TextRef{&AGGREGATE_ANTI_AIR_HIGH_STRING},        // 102 "Stack AA High"
    TextRef{&AGGREGATE_ANTI_AIR_LOW_STRING},         // 103 "Stack AA Low"
    TextRef{&AGGREGATE_DEFENSE_STRING},              // 104 "Stack Defense"
    TextRef{&AGGREGATE_ARMOR_DEFENSE},               // 105 "Stack Armor Defense"
    TextRef{&AGGREGATE_BOMBARD_STRING},              // 106 "Stack Bombard"
    TextRef{&AGGREGATE_RECCE_STRING},                // 107 "Stack Reconnaissance"
    TextRef{&AGGREGATE_ENGINEERING_STRING},          // 108 "Stack Engineering"
    TextRef{&AGGREGATE_RAIL_REPAIR_STRING},          // 109 "Stack Rail Repair"
    TextRef{&AGGREGATE_ANTI_AIR_INTERCEPT_STRING},   // 110 "Stack AA Intercept"
    TextRef{&AGGREGATE_MINOR_FORDING_STRING},        // 111 "Stack Minor Fording"
    TextRef{&AGGREGATE_MAJOR_FORDING_STRING},        // 112 "Stack Major Fording"
    TextRef{&AGGREGATE_ATTACK_STRING},               // 113 "Stack Attack"
    TextRef{&AGGREGATE_ANTI_AIR_ALL_STRING},         // 114 "Stack AA All"
    TextRef{&AGGREGATE_AIRMOBILE_LIFT_STRING},       // 115 "Stack Airmobile Lift"
    TextRef{&AGGREGATE_SUPPORT_STRING},              // 116 "Stack Support"
    TextRef{&AGGREGATE_POLICE_STRING},               // 117 "Stack Traffic Control"
    TextRef{&AGGREGATE_ANTI_FORTIFICATION_STRING},   // 118 "Stk Anti-Fortification"
    TextRef{&AGGREGATE_BOMBARDMENT_DEFENSE_STRING},  // 119 "Stk Bombrdment Dfs"
    TextRef{&AGGREGATE_NUCLEAR_BOMBARD_STRING},      // 120 "Stack Nuclear"
};

constexpr BarOptionState unitVisibilityStates[] = {
    {1, 1208, TextRef{&VISIBLE_STRING}},
    {0, 1209, TextRef{&INVISIBLE_STRING}},
};

constexpr BarOptionState basesStates[] = {
    {2, 1300, TextRef{&UNIT_ICONS_BASES_HELP}},
    {1, 1301, TextRef{&UNIT_ICONS_NO_BASES_HELP}},
};

// Icon kinds 1 to 4 show two counter values each.
constexpr int kLastStrengthIconKind = 4;
constexpr int kTimestampIconKind = 6;

// The map follows the selected unit when it stepped out of view.
void followSelectedUnit() { centerOnSelectedUnit(); }

void stepUnit(bool forward)
{
    selectUnit(stepUnitInFormationOrder(selectedUnit, forward, isGameInPlay()), true, true);
    followSelectedUnit();
}

void stepFormation(int step)
{
    selectFormationUnit(step, isGameInPlay());
    followSelectedUnit();
}

void openPlannedCombats()
{
    const MapHex hex = plannedCombatsHex();
    openPlannedCombatsDialog(hex.column, hex.row);
}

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

void buildUnitIconButton(MapPanelButtons& bar, StaticStackPanel& column, const ButtonBarEntry& entry)
{
    if (isView3d(mapViewMode())) {
        const BarOptionState* state = findBarOptionState(basesStates, mapOptions.bases3d);
        if (state == nullptr)
            return;
        addBarButton(column, state->imageIndex, UNIT_ICON_MODE_HELP, state->word.get())->clickAction =
            rebuildingAction(bar, [](int) { cycleUnitIconMode(); });
        return;
    }
    const int kind = mapOptions.unitIconKind;
    int image = 1206;
    std::string status = UNIT_ICONS_MOVEMENT_HELP;
    if (kind >= 1 && kind <= kLastStrengthIconKind) {
        image = 1207;
        status = strengthIconStatus(kind);
    } else if (kind == kTimestampIconKind) {
        status = UNIT_ICONS_MOVEMENT_HELP2;
    }
    addBarButton(column, image, entry.tooltip.get(), status)->clickAction = rebuildingAction(bar, [](int button) {
        if (button == 0)
            cycleUnitIconMode();
        else
            stepCounterValueSet();
    });
}

void buildUnitVisibilityButton(MapPanelButtons& bar, StaticStackPanel& column, const ButtonBarEntry& entry)
{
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

std::string strengthKindName(int kind)
{
    constexpr int singleCount = static_cast<int>(std::size(singleKindNames));
    constexpr int stackCount = static_cast<int>(std::size(stackKindNames));
    if (kind >= 0 && kind < singleCount)
        return singleKindNames[kind].get();
    if (kind >= kFirstStackKind && kind < kFirstStackKind + stackCount)
        return stackKindNames[kind - kFirstStackKind].get();
    return AGGREGATE_DEFENDING_TERRAIN_CHECK_STRING;
}

MapHex plannedCombatsHex()
{
    const CUnitType* unit = selectedUnit;
    if (isUnitInTable(unit) && (hasPendingAttackOrder(unit) || canExecuteAttackOrder(unit)))
        return {unit->targetColumn, unit->targetRow};
    return {-1, -1};
}

bool buildUnitsGroupButton(MapPanelButtons& bar, StaticStackPanel& column, const ButtonBarEntry& entry)
{
    const char* tooltip = entry.tooltip.get();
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
            if (isUnitInTable(selectedUnit))
                openUnitDialog(selectedUnit);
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
            if (selectedFormation != nullptr && formationIndex(selectedFormation) < kFormationsPerForce)
                openFormationDialog(selectedFormation);
        });
        return true;
    case BarButton::UnitOob:
        addBarButton(column, 411, tooltip, armyStatus())->clickAction =
            plainAction([](int) { openDialogByClass("CAllUnitsDialogNew", DialogOpening::Push, 1); });
        return true;
    case BarButton::FormationOob:
        addBarButton(column, 410, tooltip, armyStatus())->clickAction =
            plainAction([](int) { openDialogByClass("AllFormations", DialogOpening::Push, 1); });
        return true;
    case BarButton::AirOob:
        addBarButton(column, 1110, tooltip, armyStatus())->clickAction =
            plainAction([](int) { openDialogByClass("AirUnitsDialogNew", DialogOpening::Push, 1); });
        return true;
    case BarButton::UnitIconMode: buildUnitIconButton(bar, column, entry); return true;
    case BarButton::PlannedCombats:
        addBarButton(column, 511, tooltip, armyStatus())->clickAction = plainAction([](int) { openPlannedCombats(); });
        return true;
    case BarButton::CombatResults:
        // The battle list is modal: the click returns once it is closed.
        addBarButton(column, 510, tooltip, armyStatus())->clickAction =
            plainAction([](int) { openDialogByClass("AllBattlesDialog", DialogOpening::Show, 1); });
        return true;
    case BarButton::UnitVisibility: buildUnitVisibilityButton(bar, column, entry); return true;
    case BarButton::Help:
        addBarButton(column, 809, tooltip, SHOW_HELP_BUTTON_HELP)->clickAction = postingAction(command_id::helpTopics);
        return true;
    default: return false;
    }
}
