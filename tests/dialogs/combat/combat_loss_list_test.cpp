// The loss list of a battle report: the rows taken from the report, the column orders, the title
// clicks and the cells of a row.
#include "dialogs/combat/combat_loss_list.h"

#include "app/turn_reports.h"
#include "equipment/equipment_record.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "support/dialog_fixture.h"
#include "ui/text_components.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace zarvonne::test {
namespace {

// Each test fills one turn report with losses, builds a CombatReportLossListStackPanel on it and
// reads the rows back. SetUp opens the report for a battle that force 1 defends, and addLosses
// then writes counts into that current report. The panel must be built after the losses are in.
// The equipment table and the replacement pools are program globals that the tests overwrite, so
// the fixture saves and restores them around each test.
class LossListTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        currentSide = 0;
        resetNewsLists();
        syncNewsTurn();
        std::memcpy(savedEquipment_, equipmentTable, sizeof savedEquipment_);
        std::memcpy(savedPools_, replacementPools, sizeof savedPools_);
        // With zeroed pools the replacements column reads "No" until a test sets a rate or an
        // available count itself.
        std::memset(replacementPools, 0, sizeof replacementPools);
        // addReportLoss and currentTurnReport take no report argument, so this report must exist
        // before a test adds its first loss.
        createTurnReport(0, "Allies attack", 1, 0, 4, 4);
    }
    void TearDown() override
    {
        // The globals go back before the base class tears down its part, the reverse of the order
        // in SetUp.
        resetNewsLists();
        std::memcpy(equipmentTable, savedEquipment_, sizeof savedEquipment_);
        std::memcpy(replacementPools, savedPools_, sizeof savedPools_);
        DialogTest::TearDown();
    }

    // Losses of force 1 for one type: engaged, disabled, destroyed, total, damage.
    static void addLosses(int type, std::initializer_list<int> numbers, const char* name = "Type")
    {
        // The position in the list is the loss kind: {6, 1, 2, 3, 9} stores 6 as kind 0 (engaged)
        // and 9 as kind 4 (damage).
        int kind = 0;
        for (int n : numbers)
            addReportLoss(1, type, n, kind++);
        // Clearing the whole field and copying one byte less than its size keeps the name
        // terminated, even one that fills the field.
        std::memset(equipmentTable[type].NAME, 0, sizeof equipmentTable[type].NAME);
        std::strncpy(equipmentTable[type].NAME, name, sizeof equipmentTable[type].NAME - 1);
        setEquipmentFlag(equipmentTable[type], EquipmentFlag::Invalid, false);
    }

    // Gives the type numbers in displayed order. Sorting rearranges rowOrder, whose entries are
    // indexes into lossRows, so the rows must be read through it.
    static std::vector<int> types(const CombatReportLossListStackPanel& list)
    {
        std::vector<int> out;
        for (int index : list.rowOrder)
            out.push_back(list.lossRows[static_cast<std::size_t>(index)].type);
        return out;
    }

    EquipmentRecord savedEquipment_[kEquipmentTypeCount];
    ReplacementNode savedPools_[2][kEquipmentTypeCount];
};

TEST_F(LossListTest, ListsEngagedTypesInTypeOrder_ScrollsBy17)
{
    // The types go in from the highest down, so a list starting at type 0 shows that the rows
    // follow the type number and not the order of entry.
    for (int type = kEquipmentTypeCount - 1; type >= 0; --type)
        addReportLoss(1, type, 1, 0);
    // A loss of force 0 must stay out of the list for force 1 and be the single row of the list
    // for force 0.
    addReportLoss(0, 7, 4, 0);
    CombatReportLossListStackPanel list(currentTurnReport(), 1);
    ASSERT_EQ(list.rowCount(), kEquipmentTypeCount);
    EXPECT_EQ(types(list).front(), 0);
    EXPECT_EQ(types(list).back(), kEquipmentTypeCount - 1);
    EXPECT_TRUE(list.isSortAscending());
    EXPECT_EQ(list.firstRow, 0);
    list.scrollBy(17);
    EXPECT_EQ(list.firstRow, 17);
    list.scrollToEnd();
    EXPECT_EQ(list.firstRow, kEquipmentTypeCount - kLossListRows);

    CombatReportLossListStackPanel other(currentTurnReport(), 0);
    EXPECT_EQ(types(other), std::vector<int>{7});
}

// The sort is stable in both directions. Totals 5, 3, 5, 1 for types 10 to 13 give 13, 11, 10, 12
// after one click. A second click gives 10, 12, 11, 13, where 10 still precedes 12; a plain
// reversal would give 12, 10, 11, 13.
TEST_F(LossListTest, ColumnOrders)
{
    struct Case {
        const char* name;
        std::vector<int> clicks;
        std::vector<int> expected;
    };
    // Types 10..13: names "Gun 10", "Gun 9", "Tank", "Gun 9"; totals 5, 3, 5, 1; damage 0, 2, 1, 0;
    // type 12 has replacements coming.
    const std::vector<Case> cases{
        {"fresh list: type order", {}, {10, 11, 12, 13}},
        {"names in natural order, ties in place", {1}, {11, 13, 10, 12}},
        {"names descending", {1, 1}, {12, 10, 11, 13}},
        {"total losses ascending, equal totals in place", {5}, {13, 11, 10, 12}},
        {"total losses twice reverses, equal totals still in place", {5, 5}, {10, 12, 11, 13}},
        {"engaged descending after ascending", {2, 2}, {13, 12, 11, 10}},
        {"damage", {6}, {10, 13, 12, 11}},
        {"rows without replacements first", {7}, {10, 11, 13, 12}},
        {"disabled and destroyed do not sort", {5, 3, 4}, {13, 11, 10, 12}},
    };
    addLosses(10, {1, 0, 0, 5, 0}, "Gun 10");
    addLosses(11, {2, 0, 0, 3, 2}, "Gun 9");
    addLosses(12, {3, 0, 0, 5, 1}, "Tank");
    addLosses(13, {4, 0, 0, 1, 0}, "Gun 9");
    replacementPools[1][12].rate = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new list for each case starts again in type order, so no click direction carries over
        // from the case before.
        CombatReportLossListStackPanel list(currentTurnReport(), 1);
        for (int column : c.clicks) {
            bool sound = false;
            // The handler reports whether the column sorts at all. Columns 3 and 4 return false
            // and leave the order of the earlier click on column 5.
            const bool handled = list.sortHandler(column)(0, 0, 0, &sound);
            EXPECT_EQ(handled, lossColumnSorts(column));
        }
        EXPECT_EQ(types(list), c.expected);
    }
}

TEST_F(LossListTest, RowCells_BlankZeros_NoDamageCell_Replacements)
{
    addLosses(20, {3, 0, 0, 0, 0}, "Rifle");
    addLosses(21, {6, 1, 2, 3, 9}, "Howitzer");
    replacementPools[1][21].available = 4;
    addLosses(22, {2, 0, 0, 0, 0}, "Gone");
    // addLosses clears the Invalid flag, so it has to be set again after the call.
    setEquipmentFlag(equipmentTable[22], EquipmentFlag::Invalid, true);
    CombatReportLossListStackPanel list(currentTurnReport(), 1);
    ASSERT_EQ(list.rowCount(), 3);

    struct Case {
        int row;
        std::vector<std::string> texts;  // name, engaged, disabled, destroyed, total, damage, replacements
        bool damageShown;
    };
    for (const Case& c : std::vector<Case>{{0, {"Rifle", "3", "", "", "", "0", "No"}, false},
                                           {1, {"Howitzer", "6", "1", "2", "3", "9", "Yes"}, true}}) {
        SCOPED_TRACE(c.row);
        BaseStackPanel panel(true, 0, -1, -1, -1, -1, 0, "HStackPanel");
        list.buildRowCells(panel, c.row);
        ASSERT_EQ(panel.children.size(), 8u);
        std::vector<std::string> texts;
        // Child 0 is skipped and the seven text cells follow it. The reference cast throws if one
        // of them is not a text component.
        for (std::size_t i = 1; i < panel.children.size(); ++i)
            texts.push_back(dynamic_cast<TextComponent&>(*panel.children[i]).text);
        EXPECT_EQ(texts, c.texts);
        // A zero damage keeps the text "0" but hides its cell, while zeros in the other number
        // columns become empty text.
        EXPECT_EQ(panel.children[6]->visible, c.damageShown);
        EXPECT_EQ(panel.children[2]->textAlignX, 2);
        EXPECT_EQ(panel.children[7]->textAlignX, 1);
    }
    // A type no longer in the table keeps its row and shows nothing.
    BaseStackPanel empty(true, 0, -1, -1, -1, -1, 0, "HStackPanel");
    list.buildRowCells(empty, 2);
    EXPECT_TRUE(empty.children.empty());
}

// A single step is measured from the window, not from the cursor: from row 0, asking for row 1
// lands one row beyond the kLossListRows visible ones. A request further away is a jump and is
// only kept within the list, so 500 becomes 39, the last of 40 rows.
TEST_F(LossListTest, CursorRowStepsPastTheWindowAndStaysInTheList)
{
    for (int type = 0; type < 40; ++type)
        addReportLoss(1, type, 1, 0);
    CombatReportLossListStackPanel list(currentTurnReport(), 1);
    list.setCursorRow(1);
    EXPECT_EQ(list.cursorRow(), kLossListRows + 1);
    list.setCursorRow(list.cursorRow() - 1);
    EXPECT_EQ(list.cursorRow(), 0);
    list.setCursorRow(500);
    EXPECT_EQ(list.cursorRow(), 39);
}

}  // namespace
}  // namespace zarvonne::test
