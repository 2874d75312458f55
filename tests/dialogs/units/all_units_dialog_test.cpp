// The all-units list through the real window routing: the opening row, title clicks that sort
// and flip, the row that follows the selected unit, the name cells' left and right clicks, the
// wheel, the exit keys, and the force edits of the editors answered through their prompts.
#include "dialogs/units/all_units_dialog.h"

#include "list_dialog_fixture.h"

#include "dialogs/units/formation_dialog.h"
#include "dialogs/units/unit_dialog.h"
#include "dialogs/units/unit_list_columns.h"
#include "files/scenario_file.h"
#include "model/hex_stacks.h"
#include "model/scenario_state.h"
#include "platform/virtual_keys.h"
#include "ui/decorations.h"

#include <gtest/gtest.h>

namespace zarvonne::test {
namespace {

class AllUnitsDialogTest : public ListDialogTest {
protected:
    std::shared_ptr<CAllUnitsDialogNew> open(CUnitType* unit = nullptr, FormationRecord* formation = nullptr)
    {
        auto dialog = std::make_shared<CAllUnitsDialogNew>(unit, formation, false, kNoPointerTarget);
        pushDialog(dialog);
        return dialog;
    }
    static AllUnitStackPanel& list() { return *std::static_pointer_cast<CAllUnitsDialogNew>(dialogStack().back())->list; }
};

// The list measured on every row it has, as the reference for the rows it picks to measure.
class EveryRowMeasured : public AllUnitStackPanel {
public:
    using AllUnitStackPanel::AllUnitStackPanel;
    void buildAllRows(BaseStackPanel& panel) override { BaseScrollingStackPanel::buildAllRows(panel); }
};

// Measuring only the rows that can be widest or highest gives the column sizes of measuring them
// all: in play and in the editors (location buttons, units off the map), with texts of every
// width (names, locations, types, strengths, an empty unit, formations and none).
TEST_F(AllUnitsDialogTest, ColumnsMeasuredOnThePickedRowsEqualThoseOfEveryRow)
{
    generateLargeForce(*builder);
    unitAt(40)->characteristics2 = 0x6;  // "Dismounted", the longest mount text
    unitAt(41)->characteristics2 = 0x2;
    unitAt(77)->iconId = 200;
    for (int state : {kStatePlay, kStateMapEditor}) {
        programState = state;
        AllUnitStackPanel picked(nullptr, nullptr);
        EveryRowMeasured every(nullptr, nullptr);
        picked.measurePass();
        every.measurePass();
        ASSERT_TRUE(picked.columnsMeasured && every.columnsMeasured);
        EXPECT_GT(every.columnWidths[6][3], 0) << state;
        EXPECT_EQ(picked.columnWidths, every.columnWidths) << state;
        EXPECT_EQ(picked.columnHeights, every.columnHeights) << state;
    }
    programState = kStatePlay;
}

TEST_F(AllUnitsDialogTest, OpensInTableOrder_AtTheUnitOrTheFormationsFirstUnit_WithinTheLastPage)
{
    generateLargeForce(*builder);
    const std::vector<CUnitType*> entries = fillUnitEntries(0);
    const int rows = countListedUnits(entries);
    ASSERT_GT(rows, 9000);
    // A formation whose only unit lies on the last page opens on that full last page.
    builder->inFormation(entries[static_cast<std::size_t>(rows - 3)], 45);
    struct Case {
        CUnitType* unit;
        FormationRecord* formation;
        int firstRow;
    };
    const Case cases[] = {
        {nullptr, nullptr, 0},
        {entries[500], nullptr, 500},
        {entries[static_cast<std::size_t>(rows - 3)], nullptr, rows - 17},  // the last page stays full
        {nullptr, formationAt(0, 7), listedPositionOf(entries, [](const CUnitType* u) { return getUnitFormationIndex(u) == 7; })},
        {nullUnit, nullptr, 0},
        {nullptr, formationAt(0, 45), rows - 17},
    };
    for (const Case& c : cases) {
        open(c.unit, c.formation);
        EXPECT_EQ(list().firstRow, c.firstRow);
        EXPECT_EQ(list().sortColumn, kFormationColumn);
        EXPECT_TRUE(list().sortAscending[kFormationColumn]);
        EXPECT_EQ(list().entries, entries) << "not sorted on opening";
        EXPECT_EQ(firstCells(list()).size(), 17u);
        closeAllDialogs();
    }
}

TEST_F(AllUnitsDialogTest, TitleClicksSortAndFlip_UntitledColumnsDoNothing)
{
    OrderOfBattle oob(*builder);
    open();
    EXPECT_EQ(firstCells(list()), (std::vector<std::string>{"2nd Bn 10", "2nd Bn 9", "Alpha", "Alpha/2", "Alpha/1", "Zulu", "A Coy"}));
    leftClick(*title("Unit"));
    EXPECT_EQ(firstCells(list()), (std::vector<std::string>{"2nd Bn 9", "2nd Bn 10", "A Coy", "Alpha", "Alpha/1", "Alpha/2", "Zulu"}));
    leftClick(*title("Unit"));
    EXPECT_EQ(firstCells(list()), (std::vector<std::string>{"Zulu", "Alpha/2", "Alpha/1", "Alpha", "A Coy", "2nd Bn 10", "2nd Bn 9"}));

    // Formation was the sort column from the start: its first click orders downward, the
    // divided units staying upward beside their parent.
    closeAllDialogs();
    open();
    leftClick(*title("Formation"));
    EXPECT_EQ(firstCells(list()), (std::vector<std::string>{"A Coy", "Alpha", "Alpha/1", "Alpha/2", "Zulu", "2nd Bn 9", "2nd Bn 10"}));

    // Location: by column, then by row; both upward.
    leftClick(*title("Location"));
    std::vector<std::string> byColumn = firstCells(list());
    ASSERT_EQ(byColumn.size(), 7u);
    std::sort(byColumn.begin() + 4, byColumn.end());  // one hex: any order among them
    EXPECT_EQ(byColumn, (std::vector<std::string>{"Zulu", "A Coy", "2nd Bn 9", "2nd Bn 10", "Alpha", "Alpha/1", "Alpha/2"}));
    leftClick(*title("Location"));
    const std::vector<std::string> byRow = firstCells(list());
    EXPECT_EQ(byRow.front(), "Zulu");
    EXPECT_EQ(byRow[1], "2nd Bn 10");
    EXPECT_EQ(byRow.back(), "2nd Bn 9");

    const std::vector<CUnitType*> before = list().entries;
    leftClick(*title("Unit Info"));
    leftClick(*title("Dismount"));
    EXPECT_EQ(list().entries, before);
    EXPECT_EQ(list().sortColumn, kLocationColumn);
}

TEST_F(AllUnitsDialogTest, AfterASortTheSelectedUnitsRowIsFirst_OrTheLastPageIsFull)
{
    generateLargeForce(*builder);
    open();
    const int rows = list().rowCount();
    for (int pick : {40, rows - 2}) {
        std::vector<CUnitType*> sorted = list().entries;
        sortUnitEntries(sorted, kUnitColumn, !list().sortAscending[kUnitColumn] || list().sortColumn != kUnitColumn);
        selectedUnit = sorted[static_cast<std::size_t>(pick)];
        leftClick(*title("Unit"));
        const int position = listedPositionOf(list().entries, [](const CUnitType* u) { return u == selectedUnit; });
        EXPECT_EQ(list().firstRow, std::min(position, rows - 17)) << pick;
    }
    // No selected unit: the row stays.
    selectedUnit = nullUnit;
    const int row = list().firstRow;
    leftClick(*title("Location"));
    EXPECT_EQ(list().firstRow, row);
}

// The selected unit's row is drawn in the highlighted letters, every other row in the plain.
TEST_F(AllUnitsDialogTest, TheSelectedUnitsRowIsDrawnHighlighted)
{
    CUnitType* first = builder->addUnit(0, 3, 3);
    CUnitType* second = builder->addUnit(0, 4, 3);
    setUnitName(first, "Alpha Bn");
    setUnitName(second, "Bravo Bn");
    selectedUnit = second;
    open();
    WideTextButtonComponent* plain = buttonCaptioned("Alpha Bn");
    WideTextButtonComponent* selected = buttonCaptioned("Bravo Bn");
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(selected, nullptr);
    EXPECT_GT(pixelsNear(*plain, kPlainText), 0);
    EXPECT_EQ(pixelsNear(*plain, kSelectedText), 0);
    EXPECT_GT(pixelsNear(*selected, kSelectedText), 0);
    EXPECT_EQ(pixelsNear(*selected, kPlainText), 0);
}

TEST_F(AllUnitsDialogTest, NameClicks_LeftSelectsAndCloses_RightOpensTheUnitDialog_FormationItsDialog)
{
    OrderOfBattle oob(*builder);
    open();
    leftClick(*buttonCaptioned("Alpha/1"));
    EXPECT_EQ(selectedUnit, oob.alpha1);
    EXPECT_EQ(dialogCount(), 0) << "no unit dialog";

    open();
    rightClick(*buttonCaptioned("Zulu"));
    EXPECT_EQ(selectedUnit, oob.zulu);
    ASSERT_EQ(dialogCount(), 1);
    EXPECT_EQ(dialogStack().back()->dialogId(), kUnitDialogId) << "the unit dialog in the list's place";
    closeAllDialogs();

    open();
    leftClick(*buttonCaptioned("1st Div"));
    EXPECT_EQ(selectedUnit, oob.bn10);
    EXPECT_EQ(selectedFormation, formationAt(0, 0));
    ASSERT_EQ(dialogCount(), 1) << "the formation dialog in the list's place";
    EXPECT_EQ(dialogStack().back()->dialogId(), kFormationDialogId);
    closeAllDialogs();

    open();
    EXPECT_EQ(buttonCaptioned("[unassigned]"), nullptr) << "a unit without formation shows a text";
    EXPECT_NE(std::find(texts().begin(), texts().end(), "[unassigned]"), texts().end());
}

TEST_F(AllUnitsDialogTest, TheWheelScrolls_EscapeEnterAndOClose_TheCountIsShown)
{
    generateLargeForce(*builder);
    open();
    const std::string first = firstCells(list()).front();
    wheelDown(*buttonCaptioned(first));
    EXPECT_EQ(list().firstRow, 1);
    const std::string count = std::to_string(list().rowCount()).append(" units are in theater.");
    EXPECT_NE(std::find(texts().begin(), texts().end(), count), texts().end());
    EXPECT_EQ(picture(105), nullptr) << "no force buttons in play";
    for (int k : {platform::VK_ESCAPE, platform::VK_RETURN, int{'O'}}) {
        if (dialogCount() == 0)
            open();
        key(k);
        EXPECT_EQ(dialogCount(), 0) << k;
    }
}

TEST_F(AllUnitsDialogTest, EditorForceButtons_PromptsAndFlagPicker_SwitchSides)
{
    OrderOfBattle oob(*builder);
    programState = kStateMapEditor;
    std::strcpy(forceNames[0].name, "Northern Army");
    std::strcpy(forceNames[1].name, "Southern Army");
    forceNames[0].proficiency = 50;
    forceNames[0].supply = 50;
    forceNames[0].flag = 3;
    open();
    EXPECT_EQ(list().rowCount(), 8) << "the editors list units off the map too";

    undoAvailable = 0;
    script.add([] {
        type("250");
        ScriptedSteps::pressKey(platform::VK_RETURN);
    });
    leftClick(*picture(105));
    EXPECT_EQ(forceNames[0].proficiency, 100) << "limited to 1..100";
    script.add([] {
        type("0");
        ScriptedSteps::pressKey(platform::VK_RETURN);
    });
    leftClick(*picture(107));
    EXPECT_EQ(forceNames[0].supply, 0);
    EXPECT_EQ(picture(105)->toolTipStatus, "Northern Army - Proficiency:100, Supply Level:0.") << "rebuilt";

    // The flag: Escape leaves it, a flag taken is kept.
    script.add([] { ScriptedSteps::pressKey(platform::VK_ESCAPE); });
    leftClick(*allInTopDialog<RoundelComponent>().front());
    EXPECT_EQ(forceNames[0].flag, 3);
    script.add([] {
        for (FlagComponent* f : allInTopDialog<FlagComponent>())
            if (f->id == 17)
                ScriptedSteps::clickComponent(*f);
    });
    leftClick(*allInTopDialog<RoundelComponent>().front());
    EXPECT_EQ(forceNames[0].flag, 17);
    EXPECT_EQ(allInTopDialog<RoundelComponent>().front()->flagIndex, 17) << "the title shows the new flag";
    EXPECT_EQ(undoAvailable, 0) << "only the rename takes an undo snapshot";

    // The name: at most 16 characters, copied into the scenario header.
    script.add([] {
        for (int i = 0; i < 13; ++i)
            ScriptedSteps::pressKey(platform::VK_BACK);
        type("A Very Long Force Name");
        ScriptedSteps::pressKey(platform::VK_RETURN);
    });
    ASSERT_NE(buttonCaptioned(currentForceTitleName()), nullptr);
    leftClick(*buttonCaptioned(currentForceTitleName()));
    EXPECT_EQ(std::string(forceNames[0].name), "A Very Long Forc");
    EXPECT_NE(undoAvailable, 0);
    undoAvailable = 0;
    EXPECT_EQ(std::string(scenarioFile.header.forceName1, 16), "A Very Long Forc");
    EXPECT_EQ(scenarioFile.header.forceName1[16], '\0');
    EXPECT_NE(buttonCaptioned(currentForceTitleName()), nullptr);
    EXPECT_NE(currentForceTitleName().find("A Very Long Forc"), std::string::npos);

    const auto before = dialogStack().back();
    leftClick(*picture(102));
    EXPECT_EQ(currentSide, 1);
    ASSERT_EQ(dialogCount(), 1);
    EXPECT_NE(dialogStack().back(), before);
    EXPECT_EQ(dialogStack().back()->pointerTargetId, 900) << "no button there: the pointer stays";
    EXPECT_NE(currentForceTitleName().find("Southern Army"), std::string::npos);
    EXPECT_NE(buttonCaptioned(currentForceTitleName()), nullptr);
}

}  // namespace
}  // namespace zarvonne::test
