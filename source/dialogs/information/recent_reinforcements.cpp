// The recent reinforcements and withdrawals list: its test, sorts, rows and row actions.
#include "dialogs/information/recent_reinforcements.h"

#include "dialogs/units/alphanum_compare.h"
#include "dialogs/units/unit_dialog.h"
#include "dialogs/units/unit_list_columns.h"
#include "engine/unit_selection.h"
#include "engine/unit_status_commands.h"
#include "model/hex_stacks.h"
#include "model/unit_helpers.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/strength_figures.h"
#include "model/unit_status_text.h"
#include "model/unit_table.h"
#include "model/unit_texts.h"
#include "text/game_text.h"
#include "ui/button_components.h"
#include "ui/dialog_stack.h"
#include "ui/stack_panels.h"
#include "ui/text_components.h"

#include <algorithm>

namespace {

// Lists one force's units that carry the arrived or the withdrawn mark. The panel's constructor
// passes its base the five functions that do the work: the test, the collector, the sort key, the
// comparison and the row builder. Sorting compares keys copied from the units, not the units
// themselves. Rows of arrived units get buttons that select the unit or change its deployment,
// while the others show plain text.
constexpr int kCellMargin = 8;

std::string deploymentStatus(const std::string& status)
{
    return std::string(CURRENT_DEPLOYMENT_STRING).append(" ").append(status);
}

}  // namespace

bool hasArrived(const CUnitType* unit) { return (unit->characteristics & kArrivedMark) != 0; }

bool isRecentChange(const CUnitType* unit)
{
    // The null test must stay first, as the later ones read the unit. A marked unit that fails the
    // equipment test is left out as well.
    return unit != nullptr && unitHasEquipment(unit) && (unit->characteristics & (kArrivedMark | kWithdrawnMark)) != 0;
}

RecentSortKey recentSortKey(const CUnitType* unit, int column)
{
    RecentSortKey key;
    // A unit that fails the test keeps a default key, which the comparison puts last.
    key.listed = isRecentChange(unit);
    if (!key.listed)
        return key;
    // Only the fields of the requested column are filled, so a key may be compared only in the
    // column it was made for.
    switch (column) {
    case kRecentUnitColumn: key.name = NaturalKey(unitName(unit)); break;
    case kRecentMissionColumn: key.status = getUnitStatusText(unit); break;
    case kRecentLocationColumn:
        key.column = unit->column;
        key.row = unit->row;
        break;
    case kRecentIconTypeColumn: {
        key.strength = getUnitDisplayStrength(unit, 13) + getUnitDisplayStrength(unit, 4);
        const int roadCost = scenarioVariables.roadCost;
        // Movement is counted in road hexes: 12 points left at a road cost of 4 give 3. A cost of
        // zero or less would break the division, so the raw points stand in.
        key.moves = roadCost > 0 ? unit->movementLeft / roadCost : unit->movementLeft;
        break;
    }
    default: break;
    }
    return key;
}

bool recentOrdersBefore(int column, bool ascending, const RecentSortKey& a, const RecentSortKey& b)
{
    // Testing `a` first makes two unlisted keys equal, as a strict ordering requires, and keeps
    // unlisted ones last in both directions.
    if (!a.listed)
        return false;
    if (!b.listed)
        return true;
    switch (column) {
    case kRecentUnitColumn: return inDirection(ascending, a.name, b.name);
    case kRecentMissionColumn: return inDirection(ascending, a.status, b.status);
    case kRecentLocationColumn:
        return hexOrdersBefore(ascending, a.column, a.row, b.column, b.row);
    // The direction picks the figure here instead of reversing the order: ascending sorts by
    // strength, the other way by moves left, and both run from low to high.
    case kRecentIconTypeColumn: return ascending ? a.strength < b.strength : a.moves < b.moves;
    // The Unit Info column ends here, where no key comes before another.
    default: return false;
    }
}

std::vector<CUnitType*> collectRecentUnits(int force)
{
    std::vector<CUnitType*> units;
    // Another force number would run the loop over indices outside the two forces' blocks.
    if (force != 0 && force != 1)
        return units;
    for (int i = force * kUnitsPerForce; i < (force + 1) * kUnitsPerForce; ++i)
        if (CUnitType* unit = unitAt(i); isRecentChange(unit))
            units.push_back(unit);
    return units;
}

bool openUnitFromRecentList(CUnitType* unit, int click)
{
    // Selection comes first because the unit dialog below opens on selectedUnit. Click 0 closes
    // the list, and any other click puts the unit dialog in its place.
    selectUnit(unit, true, true);
    if (click == 0)
        closeDialog();
    else
        replaceTopDialog(std::make_shared<UnitDialogNew>(selectedUnit, true, 0));
    return true;
}

bool changeDeploymentFromRecentList(WideTextButtonComponent& button, CUnitType* unit)
{
    // The command runs only for a unit shown on the map, because the first failing test ends the
    // expression.
    if (!isUnitShownOnMap(unit, true) || !changeUnitStatusCommand(unit))
        return false;
    // The status is read again after the command, so that caption and tooltip show the new one.
    const std::string status = getUnitStatusText(unit);
    button.setToolTipStatus(deploymentStatus(status));
    button.caption = status;
    refreshTopDialog();
    return false;
}

void buildRecentRow(BaseStackPanel& row, CUnitType* unit)
{
    const bool selected = isSameUnit(unit, selectedUnit);
    const bool arrived = hasArrived(unit);
    const std::string name(unitName(unit));
    // The arrived mark alone decides: a unit carrying both marks still gets the button, one that
    // is only withdrawn gets text.
    if (arrived) {
        auto* button = addButtonCell(row, name, selected);
        button->id = -1;
        button->clickAction = [unit](int click, bool*) { return openUnitFromRecentList(unit, click); };
    } else {
        addUnitTextCell(row, unit, name, 0);
    }
    const std::string status = getUnitStatusText(unit);
    // Deployment needs more than the name does: an arrived unit that is not shown on the map keeps
    // its name button but has its status as text.
    if (arrived && isUnitShownOnMap(unit, true)) {
        auto* button = addButtonCell(row, status, selected);
        button->setToolTipText(UNIT_DEPLOYMENT_HELP);
        button->setToolTipStatus(deploymentStatus(status));
        // The handler captures its own button so that it can rewrite the caption in place.
        button->clickAction = [button, unit](int, bool*) { return changeDeploymentFromRecentList(*button, unit); };
    } else {
        addUnitTextCell(row, unit, status, kCellMargin);
    }
    addUnitTextCell(row, unit, formatUnitLocationText(unit), kCellMargin);
    auto* group = row.addChildPanel(new StaticStackPanel(true, 7, -1, -1, -1, -1, 0, "status"));
    addUnitStatusGroup(*group, unit, 7, isRecentChange(unit), getUnitTypeText(unit), false);
    addUnitTextCell(row, unit, formatUnitStrengthText(unit), 0, 3);
}

// The captions follow the order in which buildRecentRow adds its cells, so a column moved in one
// has to move in the other.
ReinforcementsRecentStackPanel::ReinforcementsRecentStackPanel()
    : UnitChangeListPanel(kRecentVisibleRows,
                          {UNIT_STRING, MISSION_STRING, LOCATION_STRING, ICON_NAME_STRING, UNIT_INFO_STRING},
                          kRecentUnitInfoColumn,
                          {isRecentChange, collectRecentUnits, recentSortKey, recentOrdersBefore, buildRecentRow})
{
}

ReinforcementsRecentDialogNew::ReinforcementsRecentDialogNew(bool restorePointerOnClose)
    : ChangeListDialog({.restorePointerOnClose = restorePointerOnClose, .refreshPanelsOnClose = true},
                       {"ReinforcementsRecent", ENTRY_LIST_TITLE_STRING, EXIT_ENTRY_LIST_HELP, false})
{
}

void ReinforcementsRecentDialogNew::addList(BaseStackPanel& unitPanel)
{
    list = unitPanel.addChildPanel(new ReinforcementsRecentStackPanel());
    showList(list, list);
}

void openRecentReinforcements(bool restorePointerOnClose)
{
    pushDialog(std::make_shared<ReinforcementsRecentDialogNew>(restorePointerOnClose));
}
