// The group composition grid: cell hit boxes, the reordering of a hex stack (long, circling and
// short chains), and dragging, clicking and hovering through the real window in the stack panel.
#include "panels/group_composition.h"

#include "base/game_host.h"
#include "panels/unit_stack_panel.h"
#include "unit_panel_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace zarvonne::test {
namespace {

// The grid is tested from its arithmetic up to the mouse. First the hit boxes are checked alone,
// then reorderHexStack runs on stacks built in one hex, where units are linked through next and
// the last one holds kNoUnit. The panel tests reach the same reordering by sending mouse messages
// to points worked out from the hit boxes. The results are read by walking the hex's chain and
// from the global selectedUnit.
TEST(GroupCellHitBox, CellsOfThreeToARow)
{
    struct Case {
        int position;
        GroupCellBox box;
    };
    // A cell's column is its position modulo 3 and its row the position divided by 3. Left is 4
    // plus 48 a column and top is 5 plus 33 a row, so position 8 (column 2, row 2) starts at 100,
    // 71 and ends 31 further on, at 131, 102.
    const Case cases[] = {
        {0, {4, 5, 35, 36}}, {2, {100, 5, 131, 36}}, {3, {4, 38, 35, 69}}, {4, {52, 38, 83, 69}}, {8, {100, 71, 131, 102}},
    };
    for (const Case& c : cases) {
        const GroupCellBox box = groupCellHitBox(c.position);
        EXPECT_EQ(box.left, c.box.left) << c.position;
        EXPECT_EQ(box.top, c.box.top) << c.position;
        EXPECT_EQ(box.right, c.box.right) << c.position;
        EXPECT_EQ(box.bottom, c.box.bottom) << c.position;
    }
    // The right and bottom edges belong to the box: 35, 36 is still inside, one pixel further
    // right is not.
    EXPECT_TRUE(groupCellHitBox(0).contains(35, 36));
    EXPECT_FALSE(groupCellHitBox(0).contains(36, 36));
}

class ReorderHexStackTest : public ::testing::Test {
protected:
    // The units come back in the order they were added, which is also their order in the chain, so
    // an index into this vector is a place in the stack before the swap.
    std::vector<CUnitType*> stack(int count)
    {
        std::vector<CUnitType*> units;
        for (int i = 0; i < count; ++i)
            units.push_back(scenario_.addUnit(0, 5, 5));
        return units;
    }
    // Reads the stack through its links, so a unit lost or repeated by the relinking shows up as a
    // wrong list.
    static std::vector<CUnitType*> chain()
    {
        std::vector<CUnitType*> units;
        forEachUnitInHex(5, 5, [&](CUnitType* u) { units.push_back(u); });
        return units;
    }
    ScenarioBuilder scenario_;
};

TEST_F(ReorderHexStackTest, SwapsTwoPlacesKeepsEveryUnitAndSelectsTheHead)
{
    struct Case {
        const char* what;
        int size;
        int from;
        int to;
        std::vector<int> order;  // indexes into the stack as built
    };
    // Both ends are included, so 0 to 8 gives nine indexes.
    auto iota = [](int first, int last) {
        std::vector<int> v(static_cast<std::size_t>(last - first + 1));
        std::iota(v.begin(), v.end(), first);
        return v;
    };
    std::vector<int> nine = iota(0, 8);
    std::swap(nine[0], nine[8]);
    std::vector<int> twelve = iota(0, 11);
    // Index 11 is left alone, so a swap next to the tail must still keep the tail linked.
    std::swap(twelve[1], twelve[10]);
    const Case cases[] = {
        {"third onto first", 3, 2, 0, {2, 1, 0}},
        {"onto itself", 3, 1, 1, {0, 1, 2}},
        {"nine units, first and last", 9, 0, 8, nine},
        {"twelve units, the tail stays", 12, 1, 10, twelve},
    };
    for (const Case& c : cases) {
        // A new scenario for each case leaves only that case's units in the hex.
        ScenarioBuilder fresh;
        scenario_ = fresh;
        const std::vector<CUnitType*> units = stack(c.size);
        // The second unit is selected, not the head, so the check below sees the selection really
        // move to the new head.
        selectedUnit = units[1];
        reorderHexStack(5, 5, c.from, c.to, false);
        const std::vector<CUnitType*> after = chain();
        ASSERT_EQ(after.size(), c.order.size()) << c.what;
        for (std::size_t i = 0; i < after.size(); ++i)
            EXPECT_EQ(after[i], units[static_cast<std::size_t>(c.order[i])]) << c.what << " position " << i;
        // The end mark must hold even when the old tail was itself moved, as in the nine-unit
        // case.
        EXPECT_EQ(after.back()->next, kNoUnit) << c.what;
        EXPECT_EQ(selectedUnit, after.front()) << c.what;
    }
}

TEST_F(ReorderHexStackTest, NoPlaceOrAPlacePastTheEndChangesNothing)
{
    const std::vector<CUnitType*> units = stack(3);
    selectedUnit = units[1];
    // Three units fill places 0 to 2, so 3 is the first place past the end. The selection must
    // stay too, not only the order.
    for (auto [from, to] : {std::pair{-1, 0}, std::pair{0, -1}, std::pair{0, 3}}) {
        reorderHexStack(5, 5, from, to, false);
        EXPECT_EQ(chain(), units) << from << "/" << to;
        EXPECT_EQ(selectedUnit, units[1]);
    }
}

TEST_F(ReorderHexStackTest, ACirclingChainEndsAndKeepsItsUnits)
{
    const std::vector<CUnitType*> units = stack(3);
    units[2]->next = getUnitIndex(units[0]);  // a damaged file: the chain runs in a circle
    reorderHexStack(5, 5, 0, 1, false);
    EXPECT_EQ(chain(), (std::vector<CUnitType*>{units[1], units[0], units[2]}));
    // The last unit pointed back at the first. The reordering has to write the end mark, or the
    // circle would remain.
    EXPECT_EQ(units[2]->next, kNoUnit);
}

TEST_F(ReorderHexStackTest, LogsTheSwapWithTheUnitsWhenAsked)
{
    const std::vector<CUnitType*> units = stack(2);
    setUnitName(units[0], "Alpha");
    setUnitName(units[1], "Bravo");
    // Lines logged while the scenario was built are dropped, so only those of the swap are
    // compared.
    headlessHost().clear();
    reorderHexStack(5, 5, 1, 0, true);
    std::vector<std::string> lines;
    for (const auto& entry : headlessHost().log)
        if (entry.category == "General  :")
            lines.push_back(entry.line);
    // The stack is listed three times. Bravo already leads in the second list, so the links are
    // exchanged before the step that makes the head current.
    EXPECT_EQ(lines, (std::vector<std::string>{"Before swap 1/0", "swap Alpha", "swap Bravo", "Before MakeCurrent 1/0",
                                               "swap Bravo", "swap Alpha", "After swap 1/0", "swap Bravo",
                                               "swap Alpha"}));
}

// ---- In the stack panel, through the window ----

class GroupCompositionPanelTest : public UnitPanelTest {
protected:
    std::shared_ptr<MapPanelStackPanel> openPanel(CUnitType* unit)
    {
        auto panel = std::make_shared<MapPanelStackPanel>();
        showPanelDialog(panel);
        panel->showUnit(unit);
        return panel;
    }
    // Searches the panel's component tree by type. The tree owns the result and a rebuild replaces
    // it, so ask again after anything that shows another unit. The static cast is enough because
    // the search has already tested the type.
    static GroupCompositionComponent* composition(const MapPanelStackPanel& panel)
    {
        ComponentPtr root = panel.root;
        ComponentPtr found = root->findComponent(root, [](const ComponentPtr& c) {
            return dynamic_cast<GroupCompositionComponent*>(c.get()) != nullptr ? c : nullptr;
        });
        return static_cast<GroupCompositionComponent*>(found.get());
    }
    // The client point at the middle of a cell's hit box.
    static platform::WindowPoint cellPoint(const MapPanelStackPanel& panel, int position)
    {
        const GroupCompositionComponent* c = composition(panel);
        const GroupCellBox box = groupCellHitBox(position);
        // Adds the panel's origin, the grid's offset and the middle of the box. For position 0 the
        // middle is (4 + 35) / 2 = 19 across and (5 + 36) / 2 = 20 down.
        return {panel.root->originX + c->left() + (box.left + box.right) / 2,
                panel.root->originY + c->top() + (box.top + box.bottom) / 2};
    }
    void dragCell(const MapPanelStackPanel& panel, int from, int to)
    {
        // Both points are worked out before the mouse moves, because hovering over a cell can
        // rebuild the grid.
        const platform::WindowPoint a = cellPoint(panel, from);
        const platform::WindowPoint b = cellPoint(panel, to);
        moveTo(a.x, a.y);
        mouse(platform::WM_LBUTTONDOWN, a.x, a.y);
        // Two small moves inside the pressed cell come before the long one, so the drag begins on
        // the cell it is meant to carry.
        moveTo(a.x + 1, a.y);
        moveTo(a.x + 2, a.y + 1);
        moveTo(b.x, b.y);
        mouse(platform::WM_LBUTTONUP, b.x, b.y);
    }
};

TEST_F(GroupCompositionPanelTest, ShowsEveryUnitOfTheHexInItsCell)
{
    const std::vector<CUnitType*> units = stack(0, 5, 5, 4);
    selectedUnit = units[0];
    auto panel = openPanel(units[0]);
    const GroupCompositionComponent* c = composition(*panel);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->hexColumn, 5);
    EXPECT_EQ(c->hexRow, 5);
    // Each unit of the side to move carries its cooperation mark beside its counter.
    for (int position = 0; position < 6; ++position) {
        const GroupCellOrigin cell = groupCellCounterOrigin(position);
        const std::optional<PlaceholderCell> mark =
            dialogCellAt(*panel, c->left() + cell.x + 33 + 7, c->top() + cell.y + 2 + 12);
        // Four units fill positions 0 to 3, so the mark's sheet must be found there and not at 4
        // and 5. Only the sheet is compared, not which of its cells is drawn.
        EXPECT_EQ(mark.has_value() && mark->sheet == sheetCell("combatviewstuff", 0, 0).sheet, position < 4)
            << position;
    }
}

TEST_F(GroupCompositionPanelTest, DraggingTheThirdOntoTheFirstReordersTheStack)
{
    const std::vector<CUnitType*> units = stack(0, 5, 5, 3);
    selectedUnit = units[0];
    auto panel = openPanel(units[0]);
    dragCell(*panel, 2, 0);
    // The two units change places and the middle one stays. Inserting the third before the first
    // would give 2, 0, 1 instead.
    EXPECT_EQ(chain(5, 5), (std::vector<CUnitType*>{units[2], units[1], units[0]}));
    EXPECT_EQ(selectedUnit, units[2]);
}

TEST_F(GroupCompositionPanelTest, AHexOfTheOtherSideIgnoresDrags)
{
    const std::vector<CUnitType*> enemy = stack(1, 6, 6, 3);
    // An own unit in another hex is selected, so a drag that took effect would show in the
    // selection as well as in the chain.
    selectedUnit = stack(0, 5, 5, 1)[0];
    auto panel = openPanel(enemy[0]);
    dragCell(*panel, 2, 0);
    EXPECT_EQ(chain(6, 6), enemy);
    EXPECT_NE(selectedUnit, enemy[2]);
}

TEST_F(GroupCompositionPanelTest, HoverNamesTheUnitAndClickSelectsOnlyTheSameForce)
{
    const std::vector<CUnitType*> units = stack(0, 5, 5, 2);
    setUnitName(units[1], "Second");
    selectedUnit = units[0];
    auto panel = openPanel(units[0]);
    GroupCompositionComponent* c = composition(*panel);
    const GroupCellBox box = groupCellHitBox(1);
    EXPECT_TRUE(c->hover(box.left + 1, box.top + 1));
    // The hover showed the unit in the panels, which rebuilt the grid.
    EXPECT_EQ(panel->shownUnit, units[1]);
    // The earlier pointer belongs to the replaced grid, so the component is looked up again before
    // its texts are read.
    c = composition(*panel);
    c->hover(box.left + 1, box.top + 1);
    EXPECT_NE(c->toolTipStatus.find("Second"), std::string::npos);
    EXPECT_EQ(c->toolTipText, "Left click to make this the current unit. Right click for options.");
    // The first cell starts at 4, 5, so the grid's own corner lies over no unit.
    EXPECT_FALSE(c->hover(0, 0));

    const platform::WindowPoint p = cellPoint(*panel, 1);
    moveTo(p.x, p.y);
    // Press and release at one point make a click, where a move between them could start a drag.
    mouse(platform::WM_LBUTTONDOWN, p.x, p.y);
    mouse(platform::WM_LBUTTONUP, p.x, p.y);
    EXPECT_EQ(selectedUnit, units[1]);
}

}  // namespace
}  // namespace zarvonne::test
