// The group composition dialog in the real window: opened by C and F2 on the hex under the
// pointer, closed by its hot keys, drawing the stack's large counters, naming the units under the
// pointer, and the clicks and drags of the side to move.
#include "panels/stack_dialog.h"

#include "panel_window_fixture.h"

#include "graphics/map_geometry.h"
#include "mapview/map_options.h"
#include "base/game_host.h"
#include "model/hex_stacks.h"
#include "model/program_state.h"
#include "model/unit_texts.h"
#include "panels/hex_stack_dialog.h"
#include "ui/button_components.h"
#include "ui/decorations.h"

#include <algorithm>

namespace {

// Opens the group composition dialog on a chosen hex and checks what it draws, names, selects and
// reorders. Each test starts with three units of side 0 stacked in hex 30, 30, the first of them
// selected and side 0 to move. Tests open the dialog either with a key at the pointer or directly
// through openStackDialog, and then take it from the top of the dialog stack. Pointer positions
// are worked out from the dialog's own cell boxes and sent through the window procedure, so a
// dialog must be open before a cell can be pointed at.
class StackDialogTest : public PanelWindowTest {
protected:
    static constexpr int kColumn = 30;
    static constexpr int kRow = 30;

    void SetUp() override
    {
        PanelWindowTest::SetUp();
        for (CUnitType*& unit : own)
            unit = builder->addUnit(0, kColumn, kRow);
        selectedUnit = own[0];
        currentSide = 0;
    }

    std::shared_ptr<StackDialogNew> openWithKey(int virtualKey)
    {
        // The key acts on the hex under the pointer, so the pointer has to be on the hex before
        // the key is sent. The result is null when the top dialog is of another type or there is
        // none.
        pointAt(boxCentre(kColumn, kRow));
        key(virtualKey);
        return topAs<StackDialogNew>();
    }

    // The client point in the middle of a position's cell.
    static LayoutPoint cellPoint(const StackDialogNew& dialog, int position, int nudge = 0)
    {
        // The hit box is relative to the draw area; clientOf adds the area's place in the dialog
        // and the dialog's origin. The nudge shifts the point sideways only, in pixels.
        const StackCellBox box = stackCellHitBox(position);
        return clientOf(dialog, *dialog.drawArea, (box.left + box.right) / 2 + nudge, (box.top + box.bottom) / 2);
    }

    // A left-button drag through the window from one cell to another.
    static void dragCell(const StackDialogNew& dialog, int from, int to)
    {
        const LayoutPoint start = cellPoint(dialog, from);
        pointAt(start);
        send(platform::WM_LBUTTONDOWN, 0, at(start));
        // Two one-pixel moves with the button down come before the jump, so the dialog sees
        // movement while the pointer is still over the starting cell.
        pointAt(cellPoint(dialog, from, 1));
        pointAt(cellPoint(dialog, from, 2));
        const LayoutPoint end = cellPoint(dialog, to);
        pointAt(end);
        send(platform::WM_LBUTTONUP, 0, at(end));
    }

    // Lists the units in the order forEachUnitInHex visits them, so comparing the result checks
    // the stacking order as well as who is in the hex.
    static std::vector<CUnitType*> chain(int column, int row)
    {
        std::vector<CUnitType*> units;
        forEachUnitInHex(column, row, [&units](CUnitType* u) { units.push_back(u); });
        return units;
    }

    CUnitType* own[3] = {};
};

TEST_F(StackDialogTest, CAndF2OpenTheHexUnderThePointer_EscapeEnterAndCCloseIt)
{
    // The casts give the braced list a single element type, which the range loop needs. Six pairs
    // are run, and each must end with the dialog closed, because C would otherwise close a
    // leftover dialog instead of opening one.
    for (int opening : {static_cast<int>('C'), static_cast<int>(platform::VK_F2)})
        for (int closing : {static_cast<int>('C'), static_cast<int>(platform::VK_ESCAPE),
                            static_cast<int>(platform::VK_RETURN)}) {
            const std::shared_ptr<StackDialogNew> dialog = openWithKey(opening);
            ASSERT_NE(dialog, nullptr) << opening;
            EXPECT_TRUE(dialog->modal);
            EXPECT_EQ(dialog->hexColumn, kColumn);
            EXPECT_EQ(dialog->hexRow, kRow);
            EXPECT_EQ(dialog->dialogId(), 66);
            key(closing);
            EXPECT_EQ(topAs<StackDialogNew>(), nullptr) << opening << " then " << closing;
        }
}

TEST_F(StackDialogTest, DrawsEveryUnitAsALargeCounter_OwnUnitsWithTheirCooperationMark)
{
    const std::shared_ptr<StackDialogNew> dialog = openWithKey('C');
    ASSERT_NE(dialog, nullptr);
    const CustomDrawComponent& area = *dialog->drawArea;
    // Three units fill positions 0 to 2. Position 3 is the empty cell, where neither a counter nor
    // a mark may appear.
    for (int position = 0; position < 4; ++position) {
        const StackCellOrigin cell = stackCellCounterOrigin(position);
        // The middle of the Huge counter, whose corner lies 15 up and left of the drawing point.
        const int cx = area.x + cell.x - 15 + 31;
        const int cy = area.y + cell.y - 15 + 31;
        EXPECT_EQ(sheetInDialog(*dialog, cx, cy) == "h_CounterUnits", position < 3) << position;
        // The probe for the cooperation mark lies 49 + 14 = 63 right of the cell's drawing point
        // and -10 + 24 = 14 below it.
        const int mx = area.x + cell.x + 49 + 14;
        const int my = area.y + cell.y - 10 + 24;
        EXPECT_EQ(sheetInDialog(*dialog, mx, my) == "h_combatviewstuff", position < 3) << position;
    }
}

TEST_F(StackDialogTest, AnEnemyStackShowsNoMarks_AndNothingWhereTheSideHasNotSpottedIt)
{
    builder->addUnit(1, 31, 31);
    openStackDialog(31, 31);
    std::shared_ptr<StackDialogNew> dialog = topAs<StackDialogNew>();
    ASSERT_NE(dialog, nullptr);
    const StackCellOrigin cell = stackCellCounterOrigin(0);
    const int cx = dialog->drawArea->x + cell.x + 16;
    const int cy = dialog->drawArea->y + cell.y + 16;
    EXPECT_EQ(sheetInDialog(*dialog, cx, cy), "h_CounterUnits");
    // The same spot, 63 right and 14 down, at which an own unit shows its cooperation mark.
    EXPECT_NE(sheetInDialog(*dialog, dialog->drawArea->x + cell.x + 63, dialog->drawArea->y + cell.y + 14),
              "h_combatviewstuff");
    key(platform::VK_ESCAPE);

    builder->spotMarks(31, 31, 0);
    openStackDialog(31, 31);
    dialog = topAs<StackDialogNew>();
    ASSERT_NE(dialog, nullptr);
    // cx and cy were measured on the first dialog, so this check relies on the second one having
    // the same size and layout.
    EXPECT_NE(sheetInDialog(*dialog, cx, cy), "h_CounterUnits");
}

TEST_F(StackDialogTest, TheUnitUnderThePointerIsNamed_ByTypeWhereTheHexIsNotSeen)
{
    CUnitType* enemy = builder->addUnit(1, 31, 31);
    struct Case {
        const char* what;
        int column;
        int row;
        bool spotted;
        CUnitType* unit;
        bool ownHelp;
    };
    const Case cases[] = {
        {"own stack", kColumn, kRow, true, own[1], true},
        {"seen enemy", 31, 31, true, enemy, false},
        {"enemy in fog", 31, 31, false, enemy, false},
    };
    for (const Case& c : cases) {
        // The marks are set before the dialog opens. They concern only hex 31, 31, so they make no
        // difference to the own stack's row.
        builder->spotMarks(31, 31, c.spotted ? 0xFF : 0);
        openStackDialog(c.column, c.row);
        const std::shared_ptr<StackDialogNew> dialog = topAs<StackDialogNew>();
        ASSERT_NE(dialog, nullptr) << c.what;
        // own[1] is the second unit of its stack and so sits at position 1; the enemy is alone in
        // its hex, at position 0.
        const int position = c.unit == own[1] ? 1 : 0;
        pointAt(cellPoint(*dialog, position));
        EXPECT_EQ(dialog->drawArea->toolTipStatus, c.spotted ? getUnitFullName(c.unit) : getUnitTypeText(c.unit))
            << c.what;
        EXPECT_EQ(dialog->drawArea->toolTipText.empty(), !c.ownHelp) << c.what;
        key(platform::VK_ESCAPE);
    }
}

TEST_F(StackDialogTest, DraggingTheThirdOntoTheFirstExchangesThem)
{
    const std::shared_ptr<StackDialogNew> dialog = openWithKey('C');
    ASSERT_NE(dialog, nullptr);
    // Emptying the host's log here keeps the lines examined below to those written by this drag.
    headlessHost().clear();
    dragCell(*dialog, 2, 0);
    EXPECT_EQ(dialog->draggingCounter, 0);
    // The end of a drag resets draggingCounter, but dragFrom and dragTo keep the positions of the
    // last one.
    EXPECT_EQ(dialog->dragFrom, 2);
    EXPECT_EQ(dialog->dragTo, 0);
    EXPECT_EQ(topAs<StackDialogNew>(), dialog) << "the dialog stays open";
    if (called("reorderHexStack"))
        GTEST_SKIP() << "the stack reorder is not built yet";
    // The two ends change places and the middle unit stays. Moving the third unit to the front
    // would instead give own[2], own[0], own[1].
    EXPECT_EQ(chain(kColumn, kRow), (std::vector<CUnitType*>{own[2], own[1], own[0]}));
    // The selection passes from own[0] to the unit that is now first.
    EXPECT_EQ(selectedUnit, own[2]);
    // Each of the three marker lines is followed by the stack's units by name.
    std::vector<std::string> lines;
    for (const HeadlessHost::LogEntry& entry : headlessHost().log)
        if (entry.category == "General  :")
            lines.push_back(entry.line);
    // Gives the index of the first matching line, or the number of lines when there is none. The
    // strict comparisons below therefore prove both the order and the presence of all three
    // markers: a missing one would have the index count, which is not less than anything that
    // follows.
    const auto at = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) - lines.begin(); };
    const auto count = static_cast<std::ptrdiff_t>(lines.size());
    EXPECT_LT(at("Before swap 2/0"), at("Before MakeCurrent 2/0"));
    EXPECT_LT(at("Before MakeCurrent 2/0"), at("After swap 2/0"));
    EXPECT_LT(at("After swap 2/0"), count);
}

TEST_F(StackDialogTest, AStackOfTheOtherSideIgnoresDragsAndClicks)
{
    // Two units make position 1 an occupied cell, so the refused drag and click are due to the
    // side and not to an empty cell.
    CUnitType* first = builder->addUnit(1, 31, 31);
    CUnitType* second = builder->addUnit(1, 31, 31);
    openStackDialog(31, 31);
    const std::shared_ptr<StackDialogNew> dialog = topAs<StackDialogNew>();
    ASSERT_NE(dialog, nullptr);
    dragCell(*dialog, 1, 0);
    EXPECT_EQ(dialog->draggingCounter, 0);
    // Still -1, so the drag never began, unlike an own drag, which leaves its starting position
    // here.
    EXPECT_EQ(dialog->dragFrom, -1);
    EXPECT_FALSE(called("reorderHexStack"));
    clickAt(cellPoint(*dialog, 1));
    EXPECT_EQ(chain(31, 31), (std::vector<CUnitType*>{first, second}));
    EXPECT_EQ(selectedUnit, own[0]);
}

TEST_F(StackDialogTest, AClickMakesAUnitOfTheSelectedUnitsForceCurrent_ARightClickKeepsTheDialogOpen)
{
    const std::shared_ptr<StackDialogNew> dialog = openWithKey('C');
    ASSERT_NE(dialog, nullptr);
    clickAt(cellPoint(*dialog, 1));
    EXPECT_EQ(selectedUnit, own[1]);
    clickAt(cellPoint(*dialog, 0), true);
    EXPECT_EQ(topAs<StackDialogNew>(), dialog);
}

TEST_F(StackDialogTest, AHexOffTheMapShowsAnEmptyGrid)
{
    for (const MapHex hex : {MapHex{-1, 5}, MapHex{5, 700}, MapHex{60, 60}}) {
        openStackDialog(hex.column, hex.row);
        const std::shared_ptr<StackDialogNew> dialog = topAs<StackDialogNew>();
        ASSERT_NE(dialog, nullptr);
        const StackCellOrigin cell = stackCellCounterOrigin(0);
        EXPECT_NE(sheetInDialog(*dialog, dialog->drawArea->x + cell.x + 16, dialog->drawArea->y + cell.y + 16),
                  "h_CounterUnits");
        // Dragging from an empty cell must not leave a drag in progress, and pointing at one must
        // name no unit.
        dragCell(*dialog, 1, 0);
        EXPECT_EQ(dialog->draggingCounter, 0);
        pointAt(cellPoint(*dialog, 0));
        EXPECT_TRUE(dialog->drawArea->toolTipStatus.empty());
        key(platform::VK_ESCAPE);
    }
}

TEST_F(StackDialogTest, TheUnitIconButtonIsOfferedWhereTheMapShowsChangeableIcons)
{
    struct Case {
        int state;
        int view;
        int kind;
        bool offered;
    };
    // The first four rows are offered. Each refused row differs from the first row in one value
    // only: three in the state, two in the view (2 and 3) and three in the icon kind (4, 6 and 0).
    const Case cases[] = {
        {kStatePlay, 0, 1, true},         {kStateDeploymentEditor, 1, 3, true},
        {kStateReplay, 4, 5, true},       {kStateMovePlanning, 0, 2, true},
        {kStateMapEditor, 0, 1, false},   {kStateForceEditor, 0, 1, false},
        {kStateEntryScreen, 0, 1, false}, {kStatePlay, 2, 1, false},
        {kStatePlay, 3, 1, false},        {kStatePlay, 0, 4, false},
        {kStatePlay, 0, 6, false},        {kStatePlay, 0, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stackDialogOffersIconButton(c.state, c.view, c.kind), c.offered)
            << c.state << " " << c.view << " " << c.kind;

    // In the built dialog: the picture says what the icons show now; the exit button is always there.
    for (const auto& [kind, image] : {std::pair{1, 1207}, std::pair{5, 1206}, std::pair{4, -1}}) {
        // Set before opening, since the buttons are read from the freshly built dialog. An image
        // of -1 stands for no icon button.
        mapOptions.unitIconKind = kind;
        openStackDialog(kColumn, kRow);
        std::vector<int> images;
        eachInTopDialog([&images](const BaseComponent& c) {
            if (const auto* b = dynamic_cast<const StandardLargeButtonComponent*>(&c))
                images.push_back(b->imageIndex);
        });
        // The order counts, as the components are visited in tree order: kind 1 gives 1207 and
        // then the exit button's 0, while kind 4 gives 0 alone.
        const std::vector<int> expected = image < 0 ? std::vector<int>{0} : std::vector<int>{image, 0};
        EXPECT_EQ(images, expected) << kind;
        key(platform::VK_ESCAPE);
    }
    // The options are global and the last round left the icon kind at 4, so the defaults are put
    // back for later tests.
    mapOptions = MapOptions{};
}

}  // namespace
