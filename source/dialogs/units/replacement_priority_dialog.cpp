// The specific unit replacement priorities dialog and its list.
#include "dialogs/units/replacement_priority_dialog.h"

#include "dialogs/units/all_units_dialog.h"
#include "dialogs/units/replacement_priority_dialog_order.h"
#include "dialogs/units/unit_list_columns.h"
#include "engine/turn_sequence.h"
#include "fonts/font_table.h"
#include "graphics/presentation.h"
#include "model/hex_stacks.h"
#include "model/hex_texts.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "base/text_conversion.h"
#include "model/unit_table.h"
#include "model/unit_texts.h"
#include "text/game_text.h"
#include "ui/button_components.h"
#include "ui/dialog_services.h"
#include "ui/dialog_stack.h"
#include "ui/stack_panels.h"
#include "ui/text_components.h"

namespace {

// Builds the replacement list's rows, buttons and title, and handles their clicks. The list panel
// collects the units of `currentSide` in its constructor and keeps them in `units`; headings
// reorder that vector, and the visible rows are then rebuilt from it. A setting button changes the
// unit record directly and asks the list to redraw, so the record is the one place a setting is
// held. While a game is in play the rows carry no setting buttons and the side can't be switched
// from here. Switching sides replaces the whole dialog instead of refilling the list.
constexpr int kSwitchSidesPicture = 102;
// A picture no button of the list has: after switching sides the pointer stays where it is.
constexpr int kNoButtonPicture = 900;
constexpr int kCellMargin = 4;

std::string statusText(std::string text) { return cutUtf8(text, kStatusTextBytes); }

// "<full name> (<what>:<value>)" and its kin, the status lines of a row's buttons.
std::string unitStatus(const CUnitType* unit, const std::string& detail)
{
    return statusText(getUnitFullName(unit).append(" (").append(detail).append(")"));
}

// The status line gives a fixed hex through `locationText`, while the button's caption writes it
// as bare column and row. A fixed unit without a formation gets the word and the colon with no
// location after it.
std::string reconstitutionStatus(const CUnitType* unit)
{
    std::string detail = std::string(RECONSTITUTE_STRING).append(" ");
    switch (reconstitutionOf(unit)) {
    case Reconstitution::No: detail.append(NO_STRING); break;
    case Reconstitution::Yes: detail.append(YES_STRING); break;
    case Reconstitution::Fixed: {
        detail.append(FIXED_RECONSTITUTE_STRING).append(":");
        if (const FormationRecord* formation = getUnitFormation(unit))
            detail.append(locationText(formation->objectives[0][0].column, formation->objectives[0][0].row));
        break;
    }
    }
    return unitStatus(unit, detail);
}

// A row button that steps a setting of the unit on a left click; a right click does nothing.
struct StepButton {
    std::string caption;
    bool highlighted;
    bool otherPlate;  // the plate that marks the usual priority and "No"
    const char* help;
    std::string status;
    // A plain function taking the unit, so a step can depend only on the unit's own record.
    void (*step)(CUnitType*);
};

WideTextButtonComponent* addStepButton(BaseStackPanel& row, CUnitType* unit, UnitReplacementDialogStackPanel& list,
                                       const StepButton& b)
{
    auto* button = addButtonCell(row, b.caption, b.highlighted);
    button->frameStyle = b.otherPlate ? 1 : 0;
    button->setToolTipText(b.help);
    button->setToolTipStatus(b.status);
    // `step` is copied out of `b` because `b` is a temporary that is gone once the row is built,
    // long before a click. `unit` and `list` are held by address, so both must outlive the button.
    button->clickAction = [unit, &list, step = b.step](int click, bool*) {
        if (click != 0)
            return true;
        // The unit has to change before the redraw, since the rebuilt row reads its caption, plate
        // and status from the record.
        step(unit);
        list.showChange();
        return true;
    };
    return button;
}

}  // namespace

// Adds two cells in play (name and formation) and four otherwise. The name is a button only in
// play, where clicking it goes through `unitNameAction`; outside play it is plain text and the
// clicks belong to the two setting buttons. The cells must be added in the order of the column
// titles.
void buildUnitReplacementRow(BaseStackPanel& row, CUnitType* unit, UnitReplacementDialogStackPanel& list)
{
    const bool highlighted = unit == selectedUnit;
    const int colourMode = highlighted ? 2 : 0;
    const std::string name(unitName(unit));
    if (isGameInPlay()) {
        auto* button = addButtonCell(row, name, highlighted);
        button->setToolTipText(advancedRulesAreOff() ? SIMPLE_SELECT_INFO_HELP : SELECT_INFO_HELP);
        button->setToolTipStatus(unitStatus(unit, getUnitTypeText(unit)));
        button->clickAction = [unit](int click, bool*) { return unitNameAction(unit, click, true); };
    } else {
        addTextCell(row, name, DialogMediumFont, colourMode, kCellMargin);
    }
    addTextCell(row, getUnitFormationName(unit), DialogMediumFont, colourMode, kCellMargin);
    if (isGameInPlay())
        return;

    const std::string priorityStatus =
        unitStatus(unit, std::string(PRIORITY_STRING).append(":").append(replacementPriorityName(unit)));
    // The plate is chosen from the shown priority rather than the stored one, so an out-of-range
    // value is treated as the priority whose name the button displays.
    addStepButton(row, unit, list, {replacementPriorityName(unit), highlighted, shownReplacementPriority(unit) == 0,
                                    UNIT_REPLACEMENT_INFO_HELP, priorityStatus, stepReplacementPriority});
    auto* reconstitute =
        addStepButton(row, unit, list, {reconstitutionCaption(unit), highlighted, reconstitutionOf(unit) == Reconstitution::No,
                                        UNIT_RECONSTITUTE_INFO_HELP, reconstitutionStatus(unit), stepReconstitution});
    // The row's own status only: handing it down would hide the priority button's.
    row.toolTipStatus = reconstitute->toolTipStatus;
}

// The list scrolls to the selected unit, so its row is in view on opening. This needs `units`
// filled first, and the body built last, once the first row is known.
UnitReplacementDialogStackPanel::UnitReplacementDialogStackPanel()
    : PlainRowsListPanel(0, -1, -1, 0, kReplacementVisibleRows, true, "unitStack")
{
    toggleSort(kReplacementUnitColumn);
    // Table order is the order the list opens in.
    units = fillReplacementEntries(currentSide);
    int position = 0;
    // The search stops at the count of listed entries. A selected unit that isn't among them, or
    // an empty list, leaves `position` equal to the count, and the list then opens at the top.
    for (int n = rowCount(); position < n && units[static_cast<std::size_t>(position)] != selectedUnit;)
        ++position;
    if (position == rowCount())
        position = 0;
    firstRow = clampFirstRow(position, rowCount(), visibleRows);
    buildListBody(*this);
}

int UnitReplacementDialogStackPanel::rowCount() const { return countReplacementListed(units); }

const char* UnitReplacementDialogStackPanel::columnTitle(int column) const { return replacementColumnTitle(column); }

// A column outside the list's range gets an empty function, so there is nothing to call for it.
ClickFunction UnitReplacementDialogStackPanel::sortHandler(int column)
{
    if (column < 0 || column >= kReplacementColumnCount)
        return {};
    return [this, column](int, int, int, bool*) {
        // `toggleSort` comes first because the sort on the next line reads the column and
        // direction it has just set.
        toggleSort(column);
        sortReplacementEntries(units, sortColumn, isSortAscending());
        // Drops the remembered row count so that the rebuild takes it afresh from the reordered
        // entries.
        rowCountCache = -1;
        rebuildVisibleRows();
        refreshTopDialog();
        return true;
    };
}

void UnitReplacementDialogStackPanel::buildRowCells(BaseStackPanel& rowPanel, int row)
{
    // Tests the entry again as well as the index, so a row past the end, a null entry or a unit
    // without equipment stays blank.
    if (row >= 0 && row < static_cast<int>(units.size()) && isReplacementListed(units[static_cast<std::size_t>(row)]))
        buildUnitReplacementRow(rowPanel, units[static_cast<std::size_t>(row)], *this);
}

// Redraws without sorting again. After a click on a priority button the unit keeps its row, even
// when the list is sorted by priority, so repeated clicks keep stepping the same unit; the new
// value affects the order only at the next click on a heading.
void UnitReplacementDialogStackPanel::showChange()
{
    rebuildVisibleRows();
    refreshTopDialog();
}

UnitReplacementDialog::UnitReplacementDialog(int pointerTargetId)
    : OrderOfBattleListDialog({.refreshPanelsOnClose = true, .pointerTargetId = pointerTargetId})
{
    showCloseBox = false;
}

void UnitReplacementDialog::addList(BaseStackPanel& unitPanel)
{
    list = unitPanel.addChildPanel(new UnitReplacementDialogStackPanel());
}

void UnitReplacementDialog::buildTitle()
{
    if (!clearRow(titlePanel))
        return;
    addForceTitleBlock(*titlePanel, UNIT_REPLACEMENTS_TITLE_STRING, true);
}

void UnitReplacementDialog::buildButtons()
{
    if (!clearRow(buttonPanel))
        return;
    auto* left = buttonPanel->addChildPanel(new StaticStackPanel(true, 1, -1, -1, kSizeStretch, -1, 0, "leftButtonPanel"));
    addExitButton(*left, 1, 0, EXIT_ALL_UNITS_HELP);
    // In play only the exit button is added.
    if (isGameInPlay())
        return;
    auto* right = buttonPanel->addChildPanel(new StaticStackPanel(true, 7, -1, -1, -1, -1, 0, "rightButtonPanel"));
    auto* sides = addLargeButton(*right, kSwitchSidesPicture, 7);
    sides->setToolTipText(SWITCH_SIDES_HELP);
    sides->setToolTipStatus(SWITCH_REPLACEMENTS_INFO);
    sides->clickAction = [this](int, bool*) {
        deleteBitmaps();
        if (!modal)
            presentScreen(false, false);
        // The side must change before the new dialog is made, because its list gathers the units
        // of `currentSide` as it is constructed. The old dialog's `units` still hold the former
        // side, which is why it is replaced and not redrawn.
        switchSides(false);
        replaceTopDialog(std::make_shared<UnitReplacementDialog>(kNoButtonPicture));
        // Nothing after the replacement may use `this`, as the dialog that owned this button has
        // just been taken off the stack.
        return false;
    };
}

void openUnitReplacementDialog() { pushDialog(std::make_shared<UnitReplacementDialog>(kNoPointerTarget)); }
