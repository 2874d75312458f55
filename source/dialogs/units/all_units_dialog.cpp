// The order-of-battle list of units.
#include "dialogs/units/all_units_dialog.h"

#include "dialogs/units/unit_list_columns.h"
#include "engine/turn_sequence.h"
#include "fonts/font_table.h"
#include "model/formation_table.h"
#include "model/hex_stacks.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "base/text_helpers.h"
#include "model/unit_table.h"
#include "model/unit_texts.h"
#include "text/game_text.h"
#include "ui/button_components.h"
#include "ui/decorations.h"
#include "ui/dialog_services.h"
#include "ui/dialog_stack.h"
#include "ui/input_component.h"
#include "ui/stack_panels.h"
#include "ui/text_components.h"

#include <algorithm>

namespace {

constexpr int kEscape = 27;
constexpr int kEnter = 13;
constexpr int kKeyO = 79;
constexpr int kExitPicture = 0;
constexpr int kProficiencyPicture = 105;
constexpr int kSupplyPicture = 107;
constexpr int kSwitchSidesPicture = 102;
constexpr const char* kAllUnitsTitle = "ORDER OF BATTLE - UNITS";
// No button of the list shows this picture: after switching sides the pointer stays put.
constexpr int kSwitchedSidesPointerTarget = 900;

// The picture buttons share one layout here, so callers choose just the picture and the alignment.
StandardLargeButtonComponent* addPictureButton(BaseStackPanel& panel, int picture, int alignment)
{
    auto* button = panel.addChildPanel(new StandardLargeButtonComponent(picture, false));
    button->setLayout(-1, alignment, -1, -1, 50, 50);
    button->marginX = 1;
    button->marginY = 0;
    return button;
}

}  // namespace

StandardLargeButtonComponent* addOrderOfBattleExitButton(BaseStackPanel& panel)
{
    auto* exit = addPictureButton(panel, kExitPicture, 1);
    exit->id = -27;
    // Escape, Enter and the letter O all act as a click on the exit button.
    for (int key : {kEscape, kEnter, kKeyO})
        exit->addHotKey(key);
    exit->setToolTipText(EXIT_ALL_UNITS_HELP);
    exit->setToolTipStatus(EXIT_INFO);
    exit->clickAction = [](int, bool*) {
        closeDialog();
        return true;
    };
    return exit;
}

std::string currentForceTitleName()
{
    // Any side other than 1 is taken as side 0, so the index stays inside forceNames.
    const int side = currentSide == 1 ? 1 : 0;
    // sizeof gives the full size of the name field as the bound; this holds only while the name is
    // an array and not a pointer.
    return prefixedName(boundedText(forceNames[side].name, sizeof forceNames[side].name));
}

// Returns the roundel and the right column so that the caller can go on working with them:
// buildTitle gives the roundel its click action and puts the rename button in the column, where
// the subtitle is left out.
ForceTitleBlock addForceTitleBlock(BaseStackPanel& panel, const std::string& title, bool withSubtitle)
{
    const int side = currentSide == 1 ? 1 : 0;
    ForceTitleBlock block;
    auto* left = panel.addChildPanel(new StaticStackPanel(false, 0, -1, -1, -1, -1, 0, "leftTitlePanel"));
    block.roundel = left->addChildPanel(new RoundelComponent(forceNames[side].flag, 0));
    block.right = panel.addChildPanel(new StaticStackPanel(false, 0, -1, -1, -1, -1, 0, "rightTitlePanel"));
    block.right->addChildPanel(new TitleComponent(2, TitleFont, "Title", title));
    block.right->addChildPanel(new SubTitleFixedDividerComponent());
    if (withSubtitle)
        block.right->addChildPanel(new SubtitleComponent(2, SubtitleFont, "Title", currentForceTitleName()));
    return block;
}

void addListCountText(BaseStackPanel& panel, int count, const char* text)
{
    // The outer panel stretches over the space left in the row, and the inner one places the boxed
    // text within it.
    auto* outer = panel.addChildPanel(
        new StaticStackPanel(false, 1, -1, -1, kSizeStretch, kSizeStretch, 0, "rightButtonPanel"));
    auto* inner = outer->addChildPanel(new StaticStackPanel(false, 8, -1, -1, -1, -1, 2, "rightButtonPanel"));
    inner->addChildPanel(new TextComponent(2, DialogMediumFont, "Text", std::to_string(count).append(" ").append(text)))
        ->updateTextSize(-1, 1, -1, -1);
}

AllUnitStackPanel::AllUnitStackPanel(CUnitType* unit, FormationRecord* formation)
    : PlainRowsListPanel(0, -1, -1, 0, kUnitListVisibleRows, true, "unitStack"),
      firstUnit(unit),
      firstFormation(formation)
{
    toggleSort(kFormationColumn);
    // The entries are shown in the order fillUnitEntries returns them; the constructor sets the
    // sort state but does not sort.
    entries = fillUnitEntries(currentSide);
    int position = 0;
    // A unit in the table wins over the formation. With a formation alone, the list opens at the
    // first listed unit belonging to it; with neither, at the top.
    if (isUnitInTable(unit)) {
        position = listedPositionOf(entries, [unit](const CUnitType* u) { return u == unit; });
    } else if (formation != nullptr && formationIndex(formation) != kNoFormation) {
        const int wanted = formationIndex(formation);
        position = listedPositionOf(entries, [wanted](const CUnitType* u) { return getUnitFormationIndex(u) == wanted; });
    }
    // The clamp also covers a unit that is not listed: a negative position becomes row 0. At the
    // other end, position 98 with a last first row of 90 gives 90.
    firstRow = std::clamp(position, 0, maxFirstUnitRow(rowCount()));
    buildListBody(*this);
}

// Row numbers index the entries directly while only listed units are counted, so the listed units
// must stand ahead of any others in the entries.
int AllUnitStackPanel::rowCount() const { return countListedUnits(entries); }

const char* AllUnitStackPanel::columnTitle(int column) const { return unitColumnTitle(column); }

ClickFunction AllUnitStackPanel::sortHandler(int column)
{
    if (!isSortableUnitColumn(column))
        return {};
    return [this, column](int, int, int, bool*) {
        // The order counts: the sort reads the state the toggle leaves, the scroll looks for the
        // selected unit's new position, and the rows are rebuilt from the resulting firstRow.
        toggleSort(column);
        sortUnitList();
        scrollToSelectedUnit();
        rebuildVisibleRows();
        refreshTopDialog();
        return true;
    };
}

void AllUnitStackPanel::buildRowCells(BaseStackPanel& rowPanel, int row)
{
    if (row >= 0 && row < static_cast<int>(entries.size()))
        buildAllUnitsRow(rowPanel, entries[static_cast<std::size_t>(row)]);
}

void AllUnitStackPanel::buildAllRows(BaseStackPanel& panel)
{
    // A text cell is as wide and as high as its text and a button cell has one size, so within a
    // shape of row the column sizes come from the rows with the widest or highest text of each
    // text column; the row whose texts together are widest is kept too, for anything that sizes
    // itself on a whole row. Measuring the texts is far cheaper than building 10,000 rows.
    constexpr std::size_t kTexts = 4;
    // For each of the 4 texts a width and a height, plus the width of all together: 2 * 4 + 1 = 9.
    // Text t uses slots 2t and 2t + 1, so text 3 has 6 and 7, and the sum has slot 8.
    constexpr std::size_t kMeasures = 2 * kTexts + 1;
    struct Best {
        int row = -1;
        // Starting below 0 lets a row whose texts are all empty still win with a value of 0, so
        // each shape that occurs in the list supplies at least one row.
        int value = -1;
    };
    std::array<std::array<Best, kMeasures>, kUnitRowShapes> best{};
    auto offer = [](Best& b, int row, int value) {
        // Only a larger value replaces the best one, so the earliest row is kept on a tie.
        if (value > b.value)
            b = {row, value};
    };
    const int rows = rowCount();
    for (int row = 0; row < rows; ++row) {
        const CUnitType* unit = entries[static_cast<std::size_t>(row)];
        auto& shape = best[static_cast<std::size_t>(unitRowShape(unit))];
        const std::array<std::string, kTexts> texts = unitRowSizedTexts(unit);
        int sum = 0;
        for (std::size_t t = 0; t < kTexts; ++t) {
            const TextExtent extent = texts[t].empty() ? TextExtent{} : dialogTextExtent(TextButtonFont, texts[t]);
            offer(shape[2 * t], row, extent.width);
            offer(shape[2 * t + 1], row, extent.height);
            sum += extent.width;
        }
        offer(shape[2 * kTexts], row, sum);
    }
    std::vector<int> picked;
    for (const auto& shape : best)
        for (const Best& b : shape)
            if (b.row >= 0)
                picked.push_back(b.row);
    // One row often wins several measures. Sorting puts equal numbers side by side, which
    // std::unique needs, and keeps list order: 7, 2, 7 becomes 2, 7. However long the list, at
    // most 9 rows per shape are built.
    std::sort(picked.begin(), picked.end());
    picked.erase(std::unique(picked.begin(), picked.end()), picked.end());
    for (int row : picked)
        buildRowCells(*addRowPanel(panel), row);
}

void AllUnitStackPanel::sortUnitList()
{
    // The name keys are gathered at the first sort by unit or formation and kept for later ones,
    // so they are right only while the units' names stay the same. Sorts by other columns do not
    // gather them.
    if (nameKeys.listed.empty() && (sortColumn == kUnitColumn || sortColumn == kFormationColumn))
        nameKeys = keepUnitListNameKeys(entries);
    sortUnitEntries(entries, sortColumn, isSortAscending(), &nameKeys);
    // Drops the remembered row count, so that it is worked out again from the sorted entries.
    rowCountCache = -1;
}

void AllUnitStackPanel::scrollToSelectedUnit()
{
    // Without a selected unit in the table the list stays at the row where it was.
    if (!isUnitInTable(selectedUnit))
        return;
    const CUnitType* selected = selectedUnit;
    const int position = listedPositionOf(entries, [selected](const CUnitType* u) { return u == selected; });
    // A selected unit missing from the list leaves firstRow alone; the clamp below then still
    // holds it within the rows there are.
    if (position >= 0)
        firstRow = position;
    firstRow = std::clamp(firstRow, 0, maxFirstUnitRow(rowCount()));
}

CAllUnitsDialogNew::CAllUnitsDialogNew(CUnitType* unit, FormationRecord* formation, bool restorePointerOnClose,
                                       int pointerTargetId)
    : OrderOfBattleListDialog({.restorePointerOnClose = restorePointerOnClose,
                               .refreshPanelsOnClose = true,
                               .pointerTargetId = pointerTargetId}),
      firstUnit(unit),
      firstFormation(formation)
{
    showCloseBox = false;
}

void CAllUnitsDialogNew::addList(BaseStackPanel& unitPanel)
{
    // The pointer is kept because buildButtons asks the list for its row count.
    list = unitPanel.addChildPanel(new AllUnitStackPanel(firstUnit, firstFormation));
}

void CAllUnitsDialogNew::buildTitle()
{
    // The row is emptied first, because the title is built again after a new flag is chosen;
    // without a row to clear, nothing is built.
    if (!clearRow(titlePanel))
        return;
    // While forces are being edited, the rename button takes the place of the force name subtitle
    // and the roundel can be clicked to choose a flag.
    const bool editing = isForceEditingState();
    const ForceTitleBlock block = addForceTitleBlock(*titlePanel, kAllUnitsTitle, !editing);
    if (!editing)
        return;
    auto* roundel = block.roundel;
    addForceRenameButton(*block.right);
    roundel->setToolTipText(CLICK_ON_A_BUTTON_TO_SET_THE_FORCE_FLAG_STRING);
    roundel->hoverCursor = CursorId::finger;
    roundel->clickAction = [this](int, bool*) {
        if (chooseCurrentForceFlag())
            buildTitle();
        buildButtons();
        refreshTopDialog();
        return true;
    };
}

void CAllUnitsDialogNew::buildButtons()
{
    if (!clearRow(buttonPanel))
        return;
    buttonPanel->addChildPanel(new StaticStackPanel(false, 1, -1, -1, kSizeStretch, -1, 0, "rightButtonPanel"));
    addOrderOfBattleExitButton(*buttonPanel);
    if (isForceEditingState()) {
        auto* keepPlace = addPictureButton(*buttonPanel, kExitPicture, 7);
        // Neither seen nor clickable: it only stands between the exit button and the three editing
        // buttons.
        keepPlace->visible = false;
        keepPlace->enabled = false;
        // The figures are read once per build and shown by both buttons. That is why each of their
        // actions builds the row again after its prompt; otherwise the status texts would keep the
        // old values.
        const std::string figures = forceFiguresText();
        auto* proficiency = addPictureButton(*buttonPanel, kProficiencyPicture, 7);
        proficiency->setToolTipText(OOB_UNIT_PROFICIENCY_HELP);
        proficiency->setToolTipStatus(figures);
        proficiency->clickAction = [this](int, bool*) {
            promptCurrentForceProficiency();
            buildButtons();
            refreshTopDialog();
            return true;
        };
        auto* supply = addPictureButton(*buttonPanel, kSupplyPicture, 7);
        supply->setToolTipText(OOB_UNIT_SUPPLY_HELP);
        supply->setToolTipStatus(figures);
        supply->clickAction = [this](int, bool*) {
            promptCurrentForceSupply();
            buildButtons();
            refreshTopDialog();
            return true;
        };
        auto* sides = addPictureButton(*buttonPanel, kSwitchSidesPicture, 7);
        sides->setToolTipText(SWITCH_SIDES_HELP);
        sides->setToolTipStatus(SWITCH_REPLACEMENTS_INFO);
        sides->clickAction = [this](int, bool*) {
            deleteBitmaps();
            switchSides(false);
            // The new list reads currentSide in its constructor, so the sides are switched before
            // it is created. It gets no unit or formation, since the old ones belonged to the
            // other side, and opens at the top.
            replaceTopDialog(std::make_shared<CAllUnitsDialogNew>(nullptr, nullptr, true, kSwitchedSidesPointerTarget));
            return false;
        };
    }
    // Without a list the count shown is 0.
    addListCountText(*buttonPanel, list != nullptr ? list->rowCount() : 0, UNITS_IN_THEATER_STRING);
}

void openAllUnitsList(CUnitType* unit, FormationRecord* formation)
{
    pushDialog(std::make_shared<CAllUnitsDialogNew>(unit, formation, true, kNoPointerTarget));
}
