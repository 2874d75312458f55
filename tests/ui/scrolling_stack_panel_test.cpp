// The scrolling list panel on a generic list of numbered rows, with and without a selection:
// the scroll bar's presence, scrolling, paging, the thumb, the wheel, sorting flags and the
// column measuring.
#include "ui/scrolling_stack_panel.h"

#include "support/dialog_fixture.h"
#include "ui/button_components.h"
#include "ui/text_components.h"

#include <gtest/gtest.h>

namespace zarvonne::test {
namespace {

// Rows "0", "1", ... of `cells` cells each; cell j of a row is j + 1 characters wide more than
// cell j of the header would need, so the shapes differ.
class NumberList : public BaseScrollingStackPanel {
public:
    // The 17 handed to the base is the number of rows shown at once, and figures such as 40 - 17 =
    // 23 in the tests rest on it.
    NumberList(GameFont& font, int rows, bool withSelection, int cells = 1)
        : BaseScrollingStackPanel(0, -1, -1, 0, 17, true, "list"),
          font_(font),
          rows_(rows),
          withSelection_(withSelection),
          cells_(cells)
    {
    }

    // The order a list builds itself in.
    void build(int start = 0)
    {
        // Sort flags start out false, so this one toggle leaves column 0 ascending, the state the
        // title-click test begins with.
        toggleSort(0);
        // The inner max holds the upper bound at 0 for a list shorter than the window (5 - 17 =
        // -12); std::clamp is undefined when its upper bound lies below the lower one.
        firstRow = std::clamp(start, 0, std::max(0, rowCount() - visibleRows));
        // This panel must exist before rebuildVisibleRows, which fills it with the header and the
        // rows.
        dataPanel = addChildPanel(createDataPanel()).get();
        buildScrollBar(forceBar);
        rebuildVisibleRows();
    }

    int rowCount() const override { return rows_; }
    // -1 means no selection, whatever `selected` holds; setSelectedRow ignores its row in that
    // case.
    int selectedRow() const override { return withSelection_ ? selected : -1; }
    void setSelectedRow(int row) override
    {
        if (withSelection_)
            selected = row;
    }
    const char* columnTitle(int column) const override
    {
        // Null says there is no such column, whereas an empty title still gets a header cell, only
        // without a click.
        return column < static_cast<int>(titles.size()) ? titles[static_cast<std::size_t>(column)] : nullptr;
    }
    ClickFunction sortHandler(int column) override
    {
        // The closure keeps a plain pointer to the list, so it must not run after the list is
        // gone. It changes the flags alone; the rows are not reordered.
        return [this, column](int, int, int, bool*) {
            toggleSort(column);
            return true;
        };
    }
    std::shared_ptr<BaseStackPanel> createDataPanel() override
    {
        auto panel = std::make_shared<StaticStackPanel>(false, 7, -1, -1, -1, -1, 0, "VStackPanel");
        return panel;
    }
    void buildRowCells(BaseStackPanel& row, int index) override
    {
        // Row 12 with three cells reads "12", "12x", "12xx"; the first cell is the bare index,
        // which shownRows hands back.
        for (int j = 0; j < cells_; ++j)
            row.addChildPanel(new TextListComponent(std::to_string(index) + std::string(static_cast<std::size_t>(j), 'x'),
                                                    0, font_, "Cell"))
                ->updateTextSize(-1, 0, -1, -1);
    }

    // The first cell's text of each shown row (the header left out).
    std::vector<std::string> shownRows() const
    {
        std::vector<std::string> texts;
        for (const ComponentPtr& child : dataPanel->children) {
            auto* row = dynamic_cast<BaseStackPanel*>(child.get());
            if (row == nullptr || row->children.empty())
                continue;
            // The header's cells are stack panels around their titles, so this cast fails for
            // them, and that is what leaves the header out.
            if (auto* text = dynamic_cast<TextListComponent*>(row->children.front().get()))
                texts.push_back(text->text);
        }
        return texts;
    }

    // Only the pointers are kept, so the strings must outlive the list; the tests pass literals.
    std::vector<const char*> titles;
    int selected = 0;
    // Asks for the bar even when every row fits. It has to be set before build, which reads it
    // once.
    bool forceBar = false;

private:
    GameFont& font_;
    int rows_;
    bool withSelection_;
    int cells_;
};

class ScrollingListTest : public DialogTest {
protected:
    // A list in a dialog root, built and laid out.
    NumberList& makeList(int rows, bool withSelection, int cells = 1, std::vector<const char*> titles = {},
                         bool forceBar = false)
    {
        // Each call replaces the dialog holding the previous list, so a test must be done with one
        // list's reference before it makes the next.
        dialog_ = std::make_shared<TestDialog>(7);
        dialog_->root = makeRoot();
        list_ = dialog_->root->addChildPanel(new NumberList(font, rows, withSelection, cells));
        list_->titles = std::move(titles);
        list_->forceBar = forceBar;
        list_->build();
        layout();
        return *list_;
    }
    void layout() { dialog_->root->layoutTree(); }

    std::shared_ptr<TestDialog> dialog_;
    NumberList* list_ = nullptr;
};

TEST_F(ScrollingListTest, SeventeenRowsHaveNoBar_EighteenHaveOne)
{
    NumberList& seventeen = makeList(17, false);
    EXPECT_EQ(seventeen.thumb, nullptr);
    EXPECT_EQ(seventeen.maxFirstRow(), 0);
    EXPECT_EQ(seventeen.shownRows().size(), 17u);
    NumberList& eighteen = makeList(18, false);
    EXPECT_NE(eighteen.thumb, nullptr);
    EXPECT_NE(eighteen.upButton, nullptr);
    EXPECT_NE(eighteen.downButton, nullptr);
    EXPECT_EQ(eighteen.maxFirstRow(), 1);
}

TEST_F(ScrollingListTest, ScrollToIsClamped_AndAnswersWhetherItMoved)
{
    NumberList& list = makeList(40, false);
    // The answer tells whether firstRow changed: -5 is clamped to 0, where the list already
    // stands.
    EXPECT_FALSE(list.scrollTo(-5));
    EXPECT_EQ(list.firstRow, 0);
    EXPECT_TRUE(list.scrollTo(1000));
    EXPECT_EQ(list.firstRow, 23);
    EXPECT_FALSE(list.scrollTo(1000));
    EXPECT_EQ(list.shownRows().front(), "23");
    EXPECT_EQ(list.shownRows().back(), "39");

    NumberList& selecting = makeList(40, true);
    // With a selection, scrollTo moves the selected row and the view follows just far enough to
    // show it: 30 - 17 + 1 = 14.
    EXPECT_TRUE(selecting.scrollTo(30));
    EXPECT_EQ(selecting.selected, 30);
    EXPECT_EQ(selecting.firstRow, 14) << "the selection is the last visible row";
    selecting.scrollToEnd();
    EXPECT_EQ(selecting.selected, 39);
}

TEST_F(ScrollingListTest, TheArrowsMoveARow_ARightClickAPage)
{
    NumberList& list = makeList(100, false);
    bool sound = true;
    ASSERT_TRUE(list.downButton->clickAction(1, &sound));
    EXPECT_EQ(list.firstRow, 17);
    EXPECT_EQ(list.shownRows().front(), "17");
    EXPECT_EQ(list.shownRows().back(), "33");
    list.downButton->repeatAction(0, &sound);
    EXPECT_EQ(list.firstRow, 18);
    // Two pages up from row 18 go to 1 and then, clamped, to 0.
    list.upButton->clickAction(1, &sound);
    list.upButton->clickAction(1, &sound);
    EXPECT_EQ(list.firstRow, 0);
}

TEST_F(ScrollingListTest, APageClickJumps_OnTheThumbItDoesNothing_AfterADragTheReleaseDoesNotPage)
{
    NumberList& list = makeList(100, false);
    const int h = list.thumbPanel->effectiveHeight();
    ASSERT_GT(h, 40);
    EXPECT_TRUE(list.pageClick(h / 2));
    EXPECT_EQ(list.firstRow, 42) << "trunc(83 x 0.5 + 0.5)";
    // The jump moves the thumb, and its new top is known only after another layout. pageClick
    // counts from the top of the bar, hence the subtraction below.
    layout();
    const int thumbTop = list.thumb->top() - list.thumbPanel->top();
    EXPECT_FALSE(list.pageClick(thumbTop + 1));
    EXPECT_EQ(list.firstRow, 42);

    EXPECT_TRUE(list.thumbDrag(0));
    EXPECT_EQ(list.firstRow, 0);
    EXPECT_TRUE(list.thumbDragged);
    // The drag left thumbDragged set; this call clears it and answers true without scrolling.
    // Otherwise a release at the bar's foot would jump to the end of the list.
    EXPECT_TRUE(list.pageClick(h - 1)) << "the release that ends the drag is consumed";
    EXPECT_EQ(list.firstRow, 0);
    EXPECT_FALSE(list.thumbDragged);
    EXPECT_TRUE(list.thumbDrag(h * 2));
    EXPECT_EQ(list.firstRow, 83) << "a drag past the bar ends at the last page";
}

TEST_F(ScrollingListTest, TheThumbShowsTheWindowsShareAndPlace)
{
    NumberList& list = makeList(100, false);
    const int h = list.thumbPanel->effectiveHeight();
    // The thumb takes 17 of 100 parts of the bar in whole pixels, so a bar 300 high would give 51,
    // but it is never shorter than the bar is wide.
    EXPECT_EQ(list.thumb->height, std::max(h * 17 / 100, list.thumbPanel->effectiveWidth()));
    EXPECT_EQ(list.thumb->offsetY, 0);
    list.scrollTo(1000);
    layout();
    EXPECT_EQ(list.thumb->offsetY, h - list.thumb->effectiveHeight());
}

TEST_F(ScrollingListTest, TheWheelMovesTheSelection_AndTheViewFollowsByOneRow)
{
    NumberList& list = makeList(40, true);
    // Row 16 is the last one shown while firstRow is 0, so a single step down has to move the
    // view.
    list.selected = 16;
    // Reading the log empties it; this drops what was written while the list was built.
    dialogLines();
    list.scrollRows(1);
    EXPECT_EQ(list.selected, 17);
    EXPECT_EQ(list.firstRow, 1);
    // The last three numbers are firstRow, the selection and the row count: the selection moves
    // first, and the reset then takes firstRow from 0 to 1.
    EXPECT_EQ(dialogLines(), (std::vector<std::string>{"Scroll from 1/0/16/40", "Scroll to 1/0/17/40",
                                                       "Scroll before reset 1/0/17/40",
                                                       "Scroll after reset 1/1/17/40"}));
    // Row 16 still lies in the window of rows 1 to 17, so the view stays.
    list.scrollRows(-1);
    EXPECT_EQ(list.selected, 16);
    EXPECT_EQ(list.firstRow, 1);
}

TEST_F(ScrollingListTest, TitleClicksFlipAndMoveTheSortFlags)
{
    NumberList& list = makeList(5, false, 2, {"Name", "Size", ""});
    EXPECT_EQ(list.sortColumn, 0);
    EXPECT_TRUE(list.isSortAscending());
    struct Step {
        int column;
        int sortColumn;
        std::array<bool, 3> flags;
    };
    // The steps build on each other, as each column keeps its own flag: column 0 goes false in the
    // first step, holds that through both clicks on column 1, and flips back to true in the last.
    const Step steps[] = {
        {0, 0, {false, false, false}},
        {1, 1, {false, true, false}},
        {1, 1, {false, false, false}},
        {0, 0, {true, false, false}},
    };
    for (const Step& s : steps) {
        list.toggleSort(s.column);
        EXPECT_EQ(list.sortColumn, s.sortColumn) << s.column;
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(list.sortAscending[i], s.flags[i]) << s.column << " flag " << i;
    }
    // The header's titles: the empty one has no click and no finger.
    auto* header = dynamic_cast<BaseStackPanel*>(list.dataPanel->children.front().get());
    ASSERT_NE(header, nullptr);
    ASSERT_EQ(header->children.size(), 3u);
    auto title = [&](std::size_t i) {
        return dynamic_cast<BaseStackPanel&>(*header->children[i]).children.front();
    };
    EXPECT_TRUE(static_cast<bool>(title(1)->onClick));
    EXPECT_EQ(title(1)->hoverCursor, CursorId::finger);
    EXPECT_FALSE(static_cast<bool>(title(2)->onClick));
}

TEST_F(ScrollingListTest, RowsOfThreeCellsAndAHeaderOfFourEndAtOneEdge)
{
    NumberList& list = makeList(30, false, 3, {"A", "B", "C", "D"});
    // columnWidths is indexed by the number of cells in a row, so 3 stands for the data rows and 4
    // for the header.
    const auto sum = [&](int shape) {
        int total = 0;
        for (int w : list.columnWidths[static_cast<std::size_t>(shape)])
            total += w;
        return total;
    };
    EXPECT_EQ(sum(3), sum(4));
    int rightEdge = -1;
    for (const ComponentPtr& child : list.dataPanel->children) {
        auto* row = dynamic_cast<BaseStackPanel*>(child.get());
        ASSERT_NE(row, nullptr);
        const BaseComponent& last = *row->children.back();
        const int right = last.right() + last.marginX;
        // The first child, the header, sets the edge that the rows after it must meet.
        if (rightEdge < 0)
            rightEdge = right;
        EXPECT_EQ(right, rightEdge);
    }
    // Scrolling keeps the measured columns.
    const auto widths = list.columnWidths;
    list.scrollTo(10);
    layout();
    EXPECT_EQ(list.columnWidths, widths);
}

// Shapes past nine cells and bars on lists that cannot scroll: no index outside the tables and
// no division by zero.
TEST_F(ScrollingListTest, TenCellsAndEmptyOrShortLists_StayInsideTheTables)
{
    NumberList& wide = makeList(20, false, 12, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"});
    auto* header = dynamic_cast<BaseStackPanel*>(wide.dataPanel->children.front().get());
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->children.size(), static_cast<std::size_t>(BaseScrollingStackPanel::kMaxCells));

    NumberList& forced = makeList(5, false, 1, {}, true);
    ASSERT_NE(forced.thumb, nullptr);
    // All five rows fit, so maxFirstRow is 0 and a plain firstRow / maxFirstRow would be 0 / 0.
    EXPECT_EQ(forced.thumbFraction(), 0.0F);
    EXPECT_FALSE(forced.pageClick(forced.thumbPanel->effectiveHeight() - 1));

    NumberList& empty = makeList(0, true, 1, {}, true);
    EXPECT_EQ(empty.thumbFraction(), 0.0F);
    // `selected` is 0 here although no row 0 exists; the calls have to cope with that, and their
    // answers are left unchecked.
    empty.pageClick(empty.thumbPanel->effectiveHeight() - 1);
    empty.scrollBy(1);
    EXPECT_TRUE(empty.shownRows().empty());
}

}  // namespace
}  // namespace zarvonne::test
