// The replacement priority list through the real window routing: what a row holds in play and in
// the editors, the priority and reconstitution buttons clicked with either mouse button, the
// title clicks that sort and flip, the name cells, the opening row, switching sides, and the
// plates that mark the usual priority and "No".
#include "dialogs/units/replacement_priority_dialog.h"

#include "list_dialog_fixture.h"

#include "dialogs/units/replacement_priority_dialog_order.h"
#include "graphics/standard_bitmaps.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "model/unit_texts.h"
#include "platform/virtual_keys.h"
#include "ui/dialog_services.h"

#include <gtest/gtest.h>

namespace zarvonne::test {
namespace {

// Drives the replacement list as a user would: a test fills the unit table, opens the dialog,
// clicks components found by caption or picture number, then reads back both the rows and the
// units. The helpers reach the list through the top of the dialog stack, so the dialog must be
// open and uppermost when they are called. Clicks rebuild the rows, which is why cells are looked
// up again by unit name and column instead of being kept. Tests start in the map editor state,
// where rows have four cells, and switch the program state before opening when they need play.
class ReplacementDialogTest : public ListDialogTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, so the editor state written after it is the one the tests
        // start with.
        ListDialogTest::SetUp();
        programState = kStateMapEditor;
    }

    // The cast gives null when another dialog is uppermost, and the result is dereferenced
    // unchecked; replacementListOnTop() is the test to make first when that is in doubt. The
    // reference lasts only while the stack holds the dialog.
    static UnitReplacementDialog& top() { return *std::dynamic_pointer_cast<UnitReplacementDialog>(dialogStack().back()); }
    static UnitReplacementDialogStackPanel& list() { return *top().list; }
    static bool replacementListOnTop()
    {
        // The empty test must come first, since back() on an empty stack is undefined.
        return !dialogStack().empty() && dialogStack().back()->dialogId() == kUnitReplacementDialogId;
    }
    // The row of a unit: its cells' captions and texts, left to right.
    static std::vector<std::string> rowOf(const std::string& name)
    {
        for (const ComponentPtr& child : list().dataPanel->children) {
            auto* row = dynamic_cast<BaseStackPanel*>(child.get());
            if (row == nullptr || row->children.empty())
                continue;
            std::vector<std::string> cells;
            // A cell that is neither a wide text button nor a text adds nothing, so positions in
            // the result count only cells of these two kinds.
            for (const ComponentPtr& cell : row->children) {
                if (auto* b = dynamic_cast<const WideTextButtonComponent*>(cell.get()))
                    cells.push_back(b->caption);
                else if (auto* t = dynamic_cast<const TextComponent*>(cell.get()))
                    cells.push_back(t->text);
            }
            if (!cells.empty() && cells.front() == name)
                return cells;
        }
        return {};
    }
    // The button in the unit's row with the caption (the rows are rebuilt after every click).
    static WideTextButtonComponent* cellOf(const std::string& name, std::size_t column)
    {
        for (const ComponentPtr& child : list().dataPanel->children) {
            auto* row = dynamic_cast<BaseStackPanel*>(child.get());
            // This also drops rows without children, because a size of 0 is never above the
            // column, and so makes the front() calls below valid.
            if (row == nullptr || row->children.size() <= column)
                continue;
            auto* first = dynamic_cast<const TextComponent*>(row->children.front().get());
            // The name cell is a text in the editors and a button in play, so both kinds are tried
            // before the row is compared.
            auto* firstButton = dynamic_cast<const WideTextButtonComponent*>(row->children.front().get());
            const std::string shown = first != nullptr ? first->text : firstButton != nullptr ? firstButton->caption : "";
            if (shown == name)
                return dynamic_cast<WideTextButtonComponent*>(row->children[column].get());
        }
        // Null means that no row has this name; a matching row whose cell is not a wide text
        // button gives null too. The tests dereference the result directly, so name and column
        // must exist.
        return nullptr;
    }
};

TEST_F(ReplacementDialogTest, EditorRowsHoldNameFormationPriorityAndReconstitution_PlayRowsOnlyNameAndFormation)
{
    OrderOfBattle oob(*builder);
    // Alpha belongs to the second formation, so this objective supplies the hex in its caption
    // "Fixed:4,18".
    formationAt(0, 1)->objectives[0][0] = {4, 18, 1};
    oob.alpha->characteristics |= kCharFixedReconstitution;
    oob.zulu->replacementPriority = 2;
    openUnitReplacementDialog();
    ASSERT_TRUE(replacementListOnTop());
    EXPECT_EQ(firstCells(list()), (std::vector<std::string>{"2nd Bn 10", "2nd Bn 9", "Alpha", "Alpha/2", "Alpha/1", "Zulu",
                                                           "A Coy", "Reserve"}));
    for (const char* column : {"Unit", "Formation", "Replacement Priority", "Reconstitute?"})
        EXPECT_NE(title(column), nullptr) << column;
    EXPECT_EQ(rowOf("Alpha"), (std::vector<std::string>{"Alpha", "2nd Div", "Normal", "Fixed:4,18"}));
    EXPECT_EQ(rowOf("Zulu"), (std::vector<std::string>{"Zulu", "2nd Div", "Very High", "Yes"}));
    EXPECT_EQ(rowOf("A Coy"), (std::vector<std::string>{"A Coy", "[unassigned]", "Normal", "Yes"}));
    EXPECT_EQ(buttonCaptioned("Alpha"), nullptr) << "the editors show names as texts";
    EXPECT_NE(picture(102), nullptr) << "switch sides";
    EXPECT_EQ(cellOf("Alpha", 2)->toolTipStatus, std::string(getUnitFullName(oob.alpha)).append(" (Replacement Priority:Normal)"));
    closeAllDialogs();

    programState = kStatePlay;
    openUnitReplacementDialog();
    EXPECT_EQ(rowOf("Alpha"), (std::vector<std::string>{"Alpha", "2nd Div"}));
    ASSERT_NE(buttonCaptioned("Alpha"), nullptr);
    EXPECT_EQ(buttonCaptioned("Alpha")->toolTipText, "Left click to select unit, right click for info.");
    advancedRulesOff = 1;
    // Changing the rules flag alone does not touch buttons already built; the list is rebuilt here
    // so that the help text is made anew, and the button is then looked up again.
    list().showChange();
    EXPECT_EQ(buttonCaptioned("Alpha")->toolTipText, "Left click to select unit.") << "the simplified rules";
    advancedRulesOff = 0;
    EXPECT_EQ(picture(102), nullptr) << "no switching sides in play";
    EXPECT_NE(picture(0), nullptr);
    key(platform::VK_ESCAPE);
    EXPECT_EQ(dialogCount(), 0);
}

TEST_F(ReplacementDialogTest, AForceWithoutEquipment_ShowsTheTitlesAndNoRows)
{
    OrderOfBattle oob(*builder);
    // The units stand in force 0, so the list of side 1 has nothing to show.
    currentSide = 1;
    openUnitReplacementDialog();
    EXPECT_EQ(list().rowCount(), 0);
    EXPECT_TRUE(firstCells(list()).empty());
    for (const char* column : {"Unit", "Formation", "Replacement Priority", "Reconstitute?"})
        EXPECT_NE(title(column), nullptr) << column;
    // Sorting must cope with a list in which no slot holds a listed unit. The column is still
    // recorded as the current one.
    leftClick(*title("Reconstitute?"));
    EXPECT_EQ(list().sortColumn, kReplacementReconstituteColumn);
    // The vector keeps its slots even with no rows, so front() is valid and gives null.
    EXPECT_EQ(list().units.front(), nullptr);
}

TEST_F(ReplacementDialogTest, SixLeftClicksOnAPriorityComeBackToIt_ARightClickChangesNothing)
{
    OrderOfBattle oob(*builder);
    oob.zulu->replacementPriority = 4;
    openUnitReplacementDialog();
    // The right click comes before any left click, so an unwanted step would show at once as 5,
    // "Low".
    rightClick(*cellOf("Zulu", 2));
    EXPECT_EQ(oob.zulu->replacementPriority, 4);
    EXPECT_EQ(cellOf("Zulu", 2)->caption, "Very Low");
    std::vector<std::string> captions;
    for (int i = 0; i < 6; ++i) {
        // The cell is fetched again for each click and once more for the caption, because the
        // click has replaced the button. From 4 the stored values run 5, 0, 1, 2, 3 and back to 4.
        leftClick(*cellOf("Zulu", 2));
        captions.push_back(cellOf("Zulu", 2)->caption);
    }
    EXPECT_EQ(captions, (std::vector<std::string>{"Low", "Normal", "High", "Very High", "None", "Very Low"}));
    EXPECT_EQ(oob.zulu->replacementPriority, 4);
    EXPECT_EQ(oob.alpha->replacementPriority, 0) << "only the clicked row changes";
    EXPECT_TRUE(replacementListOnTop());

    // A value a file brought from outside the range shows as "None" and steps to "Normal".
    oob.alpha->replacementPriority = 77;
    // The value was written behind the list's back, so the rows must be rebuilt before the caption
    // can show it.
    list().showChange();
    EXPECT_EQ(cellOf("Alpha", 2)->caption, "None");
    leftClick(*cellOf("Alpha", 2));
    EXPECT_EQ(oob.alpha->replacementPriority, 0);
}

TEST_F(ReplacementDialogTest, ReconstitutionClicksGoYesFixedNoYes_ARightClickChangesNothing)
{
    OrderOfBattle oob(*builder);
    formationAt(0, 0)->objectives[0][0] = {21, 3, 1};
    openUnitReplacementDialog();
    std::vector<std::string> captions;
    std::vector<std::uint32_t> bits;
    for (int i = 0; i < 3; ++i) {
        leftClick(*cellOf("2nd Bn 9", 3));
        captions.push_back(cellOf("2nd Bn 9", 3)->caption);
        // The mask leaves only the two bits the cycle uses, so other characteristics of the unit
        // cannot disturb the comparison.
        bits.push_back(oob.bn9->characteristics & (kCharFixedReconstitution | kCharWithdrawn));
    }
    EXPECT_EQ(captions, (std::vector<std::string>{"Fixed:21,3", "No", "Yes"}));
    EXPECT_EQ(bits, (std::vector<std::uint32_t>{kCharFixedReconstitution, kCharFixedReconstitution | kCharWithdrawn, 0}));
    rightClick(*cellOf("2nd Bn 9", 3));
    EXPECT_EQ(cellOf("2nd Bn 9", 3)->caption, "Yes");
}

TEST_F(ReplacementDialogTest, TitleClicksSortByTheColumnAndFlip_TheFirstRowStays)
{
    generateLargeForce(*builder);
    // The remainder spreads all six priorities evenly over the table, so sorting has to move units
    // and meets many equal keys.
    for (int i = 0; i < kUnitsPerForce; ++i)
        unitAt(i)->replacementPriority = i % 6;
    openUnitReplacementDialog();
    const int rows = list().rowCount();
    ASSERT_GT(rows, 9000);
    // Opening marks the unit column as current and ascending although the rows still stand in
    // table order; sorting starts with a title click.
    EXPECT_EQ(list().sortColumn, kReplacementUnitColumn);
    EXPECT_TRUE(list().sortAscending[kReplacementUnitColumn]);
    list().scrollTo(300);
    refreshTopDialog();
    // The row is read back after the refresh instead of assuming 300, so the checks compare with
    // what the list really settled on.
    const int firstRow = list().firstRow;

    struct Click {
        const char* title;
        int column;
        bool ascending;
    };
    // A second click on the current title flips its direction, while a click on another title
    // starts ascending. "Unit" was already ascending at opening and is not flipped by the third
    // click.
    const Click clicks[] = {
        {"Replacement Priority", kReplacementPriorityColumn, true},
        {"Replacement Priority", kReplacementPriorityColumn, false},
        {"Unit", kReplacementUnitColumn, true},
        {"Unit", kReplacementUnitColumn, false},
    };
    for (const Click& c : clicks) {
        leftClick(*title(c.title));
        EXPECT_EQ(list().sortColumn, c.column) << c.title;
        EXPECT_EQ(list().sortAscending[static_cast<std::size_t>(c.column)], c.ascending) << c.title;
        EXPECT_EQ(list().firstRow, firstRow) << c.title;
        EXPECT_EQ(list().rowCount(), rows);
        for (int i = 1; i < rows; ++i) {
            const CUnitType* before = list().units[static_cast<std::size_t>(i - 1)];
            const CUnitType* after = list().units[static_cast<std::size_t>(i)];
            // The pair is asked in reverse: only a later unit that strictly orders before the
            // earlier one is an error, so neighbours with equal keys pass.
            if (replacementOrdersBefore(c.column, c.ascending, after, before)) {
                ADD_FAILURE() << c.title << " out of order at " << i;
                // One report per click is enough; without leaving the loop a wrong sort could
                // report thousands of pairs.
                break;
            }
        }
    }
    // Priority was last left descending, yet coming back from "Unit" sorts it ascending, so the
    // units at 0 percent lead.
    leftClick(*title("Replacement Priority"));
    EXPECT_EQ(firstCells(list()).size(), 17u);
    EXPECT_EQ(getReplacementPriorityPercent(list().units.front()), 0) << "None first";
    // The last listed unit is at rows - 1; the vector may go on after it with unlisted slots.
    EXPECT_EQ(getReplacementPriorityPercent(list().units[static_cast<std::size_t>(rows - 1)]), 100);
}

TEST_F(ReplacementDialogTest, OpensAtTheSelectedUnitsRow_TheLastPageKeptFull)
{
    generateLargeForce(*builder);
    const std::vector<CUnitType*> entries = fillReplacementEntries(0);
    const int rows = countReplacementListed(entries);
    struct Case {
        CUnitType* selected;
        int firstRow;
    };
    // A page shows 17 rows, so the first row can be at most rows - 17. Entry 40 can stand at the
    // top, but the last unit but one would leave a page of two rows, so the list stops at rows -
    // 17. Without a selected unit in this force it opens at row 0.
    const Case cases[] = {
        {nullUnit, 0},
        {entries[40], 40},
        {entries[static_cast<std::size_t>(rows - 2)], rows - 17},
        {unitAt(kUnitsPerForce + 3), 0},  // a unit of the other force
    };
    for (const Case& c : cases) {
        // The selection is set before opening because the list picks its first row as it opens.
        selectedUnit = c.selected;
        openUnitReplacementDialog();
        EXPECT_EQ(list().firstRow, c.firstRow);
        closeAllDialogs();
    }
}

TEST_F(ReplacementDialogTest, InPlayNames_LeftSelectsAndCloses_RightOpensTheUnitDialog)
{
    OrderOfBattle oob(*builder);
    programState = kStatePlay;
    openUnitReplacementDialog();
    leftClick(*buttonCaptioned("Alpha/1"));
    EXPECT_EQ(selectedUnit, oob.alpha1);
    EXPECT_FALSE(replacementListOnTop());
    EXPECT_EQ(dialogCount(), 0);

    openUnitReplacementDialog();
    rightClick(*buttonCaptioned("Zulu"));
    EXPECT_EQ(selectedUnit, oob.zulu);
    EXPECT_FALSE(replacementListOnTop());
    // Either outcome counts: the dialog with id 69 is uppermost, or the call to openUnitDialog was
    // recorded. The stack is tested for being empty first, as the list has already closed.
    const bool unitDialog = !dialogStack().empty() && dialogStack().back()->dialogId() == 69;
    EXPECT_TRUE(unitDialog || calledStandIn("openUnitDialog"));
}

TEST_F(ReplacementDialogTest, SwitchSidesShowsTheOtherForcesList)
{
    OrderOfBattle oob(*builder);
    CUnitType* enemy = OrderOfBattle::named(builder->addUnit(1, 20, 20), "Enemy HQ");
    openUnitReplacementDialog();
    leftClick(*picture(102));
    EXPECT_EQ(currentSide, 1);
    // The click replaced the dialog, so top() and list() below must fetch the new one; this check
    // makes sure that there is one.
    ASSERT_TRUE(replacementListOnTop());
    EXPECT_EQ(dialogCount(), 1) << "the list replaced itself";
    EXPECT_EQ(firstCells(list()), std::vector<std::string>{"Enemy HQ"});
    EXPECT_EQ(list().units.front(), enemy);
    EXPECT_NE(top().pointerTargetId, 102);
    EXPECT_NE(top().pointerTargetId, 0) << "the pointer is not sent to the exit button";
}

TEST_F(ReplacementDialogTest, TheUsualPriorityAndNoReconstitutionDrawOnTheOtherPlate)
{
    // Pixels that name their place in the sheet: the probe reads which plate was drawn.
    giveCoordinates(textButtonsBitmap, 200, 200);
    OrderOfBattle oob(*builder);
    oob.zulu->replacementPriority = 1;
    oob.zulu->characteristics |= kCharWithdrawn;
    openUnitReplacementDialog();
    // The draw below subtracts each button's x and y, so the layout must have set them first.
    top().root->layoutTree();
    // Each button drawn alone at (10, 10); the pixel 3 rows into its frame.
    auto plateRow = [this](WideTextButtonComponent* button) {
        // Filling the surface first removes the previous button's pixels, which could otherwise be
        // read as this one's plate.
        surface_.fill(platform::pixelFromColor(kGround));
        button->draw(-button->x + 10, -button->y + 10, 0);
        const std::optional<SourcePlace> source = sourceAt(13, 13);
        // With -1, a spot where no sheet pixel was drawn fails against both expected rows.
        return source.has_value() ? source->y : -1;
    };
    struct Case {
        const char* unit;
        std::size_t column;
        int plateRow;
    };
    // The probe sits 3 rows into the frame, so 3 means the plate that starts at row 0 of the sheet
    // and 37 the one that starts at row 34. High, being set by hand, gets the first; the usual
    // Normal gets the second.
    const Case cases[] = {
        {"Alpha", 2, 37},  // Normal
        {"Zulu", 2, 3},    // High
        {"Zulu", 3, 37},   // No
        {"Alpha", 3, 3},   // Yes
    };
    for (const Case& c : cases)
        EXPECT_EQ(plateRow(cellOf(c.unit, c.column)), c.plateRow) << c.unit << " " << c.column;
}

}  // namespace
}  // namespace zarvonne::test
