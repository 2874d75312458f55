// The pickers: the item each grid cell stands for (row by row or column by column, with the
// colour part of the type icons), the none button of the secondary symbol only, and the answers
// of a click, of "none" and of leaving by Escape, Enter or the exit button.
#include "dialogs/units/select_dialogs.h"

#include "list_dialog_fixture.h"

#include "platform/virtual_keys.h"
#include "ui/decorations.h"
#include "ui/unit_components.h"

#include <gtest/gtest.h>

namespace zarvonne::test {
namespace {

// Checks the pickers in two ways: by building a dialog's panels and reading the cell ids, and by
// calling the select functions, which return an int once the picker has closed. Because such a
// call returns only after an answer, each test queues a scripted step first, and the step runs
// while the picker is open. Components are told apart by the name of their parent panel: grid
// cells sit in "rowPanel", the none and exit buttons in "buttonPanel".
class SelectDialogTest : public ListDialogTest {
protected:
    // The ids of the cells of each "rowPanel" of a built picker.
    static std::vector<std::vector<int>> grid(BaseSelectDialog& dialog)
    {
        // The panels are built directly, so the grid can be read without opening the dialog or
        // waiting for an answer.
        dialog.buildPanels();
        std::vector<std::vector<int>> rows;
        for (const ComponentPtr& child : dialog.root->children) {
            auto* row = dynamic_cast<BaseStackPanel*>(child.get());
            if (row == nullptr || std::string(row->name) != "rowPanel")
                continue;
            rows.emplace_back();
            for (const ComponentPtr& cell : row->children)
                rows.back().push_back(cell->id);
        }
        return rows;
    }
    static std::vector<StandardLargeButtonComponent*> buttonRow()
    {
        std::vector<StandardLargeButtonComponent*> found;
        for (StandardLargeButtonComponent* b : allInTopDialog<StandardLargeButtonComponent>())
            if (b->parent != nullptr && std::string(b->parent->name) == "buttonPanel")
                found.push_back(b);
        return found;
    }
};

TEST_F(SelectDialogTest, EachGridNumbersItsCells)
{
    auto result = std::make_shared<int>(-1);
    // Two neighbours of the first cell reveal the numbering. Flags run along the row, so the right
    // neighbour is 1 and the one below is 13. Colours run down columns of 5, so the right
    // neighbour is 5 and the one below is 1.
    struct Case {
        std::shared_ptr<BaseSelectDialog> dialog;
        std::size_t rows;
        std::size_t columns;
        int firstRowSecond;  // the item of row 0, column 1
        int secondRowFirst;  // the item of row 1, column 0
        int last;
    };
    const Case cases[] = {
        {std::make_shared<FlagSelectDialog>(result), 10, 13, 1, 13, 129},
        {std::make_shared<IconSelectDialog>(result), 15, 20, 1, 20, 299},
        {std::make_shared<SizeSelectDialog>(result), 3, 4, 1, 4, 11},
        {std::make_shared<ColorSelectDialog>(result), 5, 22, 5, 1, 109},
        {std::make_shared<TypeIconSelectDialog>(result, 7, false), 8, 16, 8, 1, 127},
        {std::make_shared<TypeIconSelectDialog>(result, 3 * 128 + 40, true), 8, 16, 392, 385, 511},
        {std::make_shared<TypeIconSelectDialog>(result, -1, true), 8, 16, 8, 1, 127},
    };
    // For the type icons only the colour part of the starting value matters: 3 * 128 + 40 drops
    // the 40 and begins at 384, so the right neighbour is 384 + 8 = 392. A start of -1 counts as
    // colour 0.
    for (const Case& c : cases) {
        const auto cells = grid(*c.dialog);
        // Sizes are asserted, not just expected, because the lines below index rows 0 and 1 and
        // would read past the end of a smaller grid.
        ASSERT_EQ(cells.size(), c.rows) << c.dialog->dialogId();
        ASSERT_EQ(cells[0].size(), c.columns) << c.dialog->dialogId();
        EXPECT_EQ(cells[0][1], c.firstRowSecond) << c.dialog->dialogId();
        EXPECT_EQ(cells[1][0], c.secondRowFirst) << c.dialog->dialogId();
        EXPECT_EQ(cells.back().back(), c.last) << c.dialog->dialogId();
    }
    // Scheme 3 numbers 384 to 511, each once.
    std::vector<int> all;
    // grid() returns plain numbers by value, so the loop does not depend on the temporary dialog
    // staying alive.
    for (const auto& row : grid(*std::make_shared<TypeIconSelectDialog>(result, 3 * 128 + 5, false)))
        all.insert(all.end(), row.begin(), row.end());
    // Cells are collected row by row while the numbers run down the columns, so they need sorting.
    // Then 128 numbers from 384 to 511 without equal neighbours must be each value once.
    std::sort(all.begin(), all.end());
    ASSERT_EQ(all.size(), 128u);
    EXPECT_EQ(all.front(), 384);
    EXPECT_EQ(all.back(), 511);
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
}

TEST_F(SelectDialogTest, ItemsAnswerTheirNumber_LeavingAnswersMinusOne_NoneMinusTwo)
{
    struct Case {
        const char* how;
        std::function<int()> open;
        std::function<void()> answer;
        int result;
    };
    auto clickItem = [](int item) {
        // The item is captured by value, since the returned step runs long after clickItem has
        // returned.
        return [item] {
            for (BaseButtonComponent* b : allInTopDialog<BaseButtonComponent>())
                if (b->id == item && b->parent != nullptr && std::string(b->parent->name) == "rowPanel") {
                    ScriptedSteps::clickComponent(*b);
                    // The search ends with the click: it closes the picker, and the remaining
                    // pointers may no longer be valid.
                    return;
                }
        };
    };
    // The symbol answer carries its colour part: opened at colour 3, cell 17 returns 3 * 128 + 17
    // = 401, not 17. "None" has its own answer, -2, so a caller can tell it from leaving without a
    // choice, -1.
    const Case cases[] = {
        {"flag 42", [] { return selectForceFlag(); }, clickItem(42), 42},
        {"size 11", [] { return selectUnitSize(); }, clickItem(11), 11},
        {"colour 5", [] { return selectUnitColors(); }, clickItem(5), 5},
        {"colour 60", [] { return selectUnitColors(); }, clickItem(60), 60},
        {"picture 123", [] { return selectEquipmentPicture(); }, clickItem(123), 123},
        {"symbol", [] { return selectUnitSymbol(3 * 128 + 9, false); }, clickItem(3 * 128 + 17), 3 * 128 + 17},
        {"Escape", [] { return selectUnitSize(); }, [] { ScriptedSteps::pressKey(platform::VK_ESCAPE); }, -1},
        {"Enter", [] { return selectUnitColors(); }, [] { ScriptedSteps::pressKey(platform::VK_RETURN); }, -1},
        {"exit button", [] { return selectForceFlag(); }, [] { ScriptedSteps::clickComponent(*buttonRow().back()); }, -1},
        {"none", [] { return selectUnitSymbol(200, true); }, [] { ScriptedSteps::clickComponent(*buttonRow().front()); }, -2},
    };
    for (const Case& c : cases) {
        // The answer must be queued before the picker opens, because the call does not return
        // until something closes it.
        script.add(c.answer);
        EXPECT_EQ(c.open(), c.result) << c.how;
        EXPECT_EQ(dialogCount(), 0) << c.how;
    }
}

TEST_F(SelectDialogTest, OnlyTheSecondarySymbolOffersNone)
{
    struct Case {
        std::function<int()> open;
        std::vector<int> pictures;
    };
    const Case cases[] = {
        {[] { return selectUnitSymbol(5, true); }, {109, 4}},
        {[] { return selectUnitSymbol(5, false); }, {4}},
        {[] { return selectUnitSize(); }, {4}},
        {[] { return selectForceFlag(); }, {4}},
    };
    for (const Case& c : cases) {
        std::vector<int> shown;
        std::string exitHelp;
        // The step captures the locals by reference, which holds because it runs inside the open()
        // call of the same pass.
        script.add([&] {
            for (StandardLargeButtonComponent* b : buttonRow())
                shown.push_back(b->imageIndex);
            // The exit button is the last of the row whether or not the none button, picture 109,
            // stands before it.
            exitHelp = buttonRow().back()->toolTipText;
            ScriptedSteps::pressKey(platform::VK_ESCAPE);
        });
        c.open();
        EXPECT_EQ(shown, c.pictures);
        EXPECT_EQ(exitHelp, "Click here to exit.");
    }
}

TEST_F(SelectDialogTest, CellsNameTheirItem)
{
    std::string flagStatus;
    std::string sizeStatus;
    // The texts are copied into locals while the picker is open, as its components cannot be
    // relied on after it closes. Escape then ends the call.
    script.add([&] {
        flagStatus = allInTopDialog<FlagComponent>().front()->toolTipStatus;
        ScriptedSteps::pressKey(platform::VK_ESCAPE);
    });
    selectForceFlag();
    script.add([&] {
        // The size cell is found by its picture, 203; if no button showed it, the text would stay
        // empty and the comparison below would fail.
        for (StandardLargeButtonComponent* b : allInTopDialog<StandardLargeButtonComponent>())
            if (b->imageIndex == 203)
                sizeStatus = b->toolTipStatus;
        ScriptedSteps::pressKey(platform::VK_ESCAPE);
    });
    selectUnitSize();
    EXPECT_EQ(flagStatus, "Afghanistan");
    EXPECT_EQ(sizeStatus, "Battalion");
}

}  // namespace
}  // namespace zarvonne::test
