// The unit panels beside the map in the running program over the sample scenario: the unit view
// follows the selection, swaps places with the stack panel, moves its combat marker as battles ask
// through the window host, and the older panel opens the unit dialog from its picture column.
#include "support/sample_game_fixture.h"

#include "dialogs/units/unit_dialog.h"
#include "engine/unit_selection.h"
#include "graphics/presentation.h"
#include "model/unit_table.h"
#include "panels/map_panel_manager.h"
#include "panels/unit_stack_panel.h"
#include "panels/unit_view_panel.h"
#include "panels/unit_view_panels.h"
#include "platform/main_window.h"
#include "ui/base_component.h"
#include "ui/decorations.h"
#include "ui/dialog_stack.h"
#include "ui/stack_panels.h"

#if defined(ZARVONNE_SCENARIOS_DIR)

namespace {

class UnitViewFromWindowTest : public SampleGameTest {
protected:
    static constexpr platform::WindowSize kWindow{1024, 768};

    void SetUp() override
    {
        SampleGameTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(useClientSize(kWindow));
    }

    // Mouse messages at a client point, through the window's own procedure.
    void mouseAt(int x, int y, std::initializer_list<std::uint32_t> messages)
    {
        platform::setCursorPos(platform::clientToScreen(mainWindow, {x, y}));
        send(platform::WM_MOUSEMOVE, 0, platform::makeLParam(x, y));
        for (std::uint32_t m : messages)
            send(m, 0, platform::makeLParam(x, y));
    }
    static ClientPoint middleOf(const BaseDialog& dialog, const BaseComponent& c)
    {
        return {dialog.root->originX + c.left() + c.effectiveWidth() / 2,
                dialog.root->originY + c.top() + c.effectiveHeight() / 2};
    }

    // Another unit of the selected unit's force on the map with equipment.
    static CUnitType* anotherOwnUnit()
    {
        for (int i = 0; i < kUnitCount; ++i) {
            CUnitType* unit = unitAt(i);
            if (unit != selectedUnit && isUnitInTable(unit) && unitHasEquipment(unit) &&
                isUnitOnMap(unit) && unitForce(unit) == unitForce(selectedUnit))
                return unit;
        }
        return nullptr;
    }
};

TEST_F(UnitViewFromWindowTest, FollowsTheSelectionSwapsWithTheStackPanelAndMovesItsMarker)
{
    // A game before this one left its panels hidden in the middle of a battle: the new game's
    // marker starts afresh.
    savedUnitViewBars.marker = 9;
    savedStackPanelPips.marker = 9;
    ASSERT_NO_FATAL_FAILURE(playSampleScenario());
    std::shared_ptr<MapPanelUnitViewNew> view = mapPanelSlots.unitViewNew;
    std::shared_ptr<MapPanelStackPanel> stackPanel = mapPanelSlots.stackPanel;
    ASSERT_NE(view, nullptr);
    ASSERT_NE(stackPanel, nullptr);
    ASSERT_TRUE(view->visible);
    EXPECT_EQ(view->shownUnit, selectedUnit);

    CUnitType* other = anotherOwnUnit();
    ASSERT_NE(other, nullptr);
    selectUnit(other, true, true);
    EXPECT_EQ(view->shownUnit, other);

    // A battle's rounds, as the combat routines ask the window host for them.
    for (int round = 0; round < 3; ++round)
        host.redrawUnitPanels(1);
    EXPECT_EQ(view->combatBar->singlePip, 2);
    EXPECT_FALSE(view->dirty);

    // A double click puts the stack panel in its place with the same unit, a right click on the
    // stack panel the unit view again; the marker is where it was.
    const ClientPoint p = middleOf(*view, *view->barsPanel);
    mouseAt(p.x, p.y, {platform::WM_LBUTTONDOWN, platform::WM_LBUTTONUP, platform::WM_LBUTTONDBLCLK,
                       platform::WM_LBUTTONUP});
    EXPECT_FALSE(view->visible);
    ASSERT_TRUE(stackPanel->visible);
    EXPECT_EQ(stackPanel->shownUnit, other);
    ASSERT_NE(stackPanel->pipColumn, nullptr);
    const ClientPoint q = middleOf(*stackPanel, *stackPanel->pipColumn);
    mouseAt(q.x, q.y, {platform::WM_RBUTTONDOWN, platform::WM_RBUTTONUP});
    EXPECT_TRUE(view->visible);
    EXPECT_FALSE(stackPanel->visible);
    EXPECT_EQ(view->combatBar->singlePip, 2);
    host.redrawUnitPanels(4);
    EXPECT_EQ(view->combatBar->singlePip, -1);
}

TEST_F(UnitViewFromWindowTest, TheOlderPanelOpensTheUnitDialogFromItsPictureColumn)
{
    ASSERT_NO_FATAL_FAILURE(playSampleScenario());
    std::shared_ptr<OldMapPanelUnitView> old = mapPanelSlots.oldUnitView;
    ASSERT_NE(old, nullptr);
    old->visible = true;
    old->setUnit(selectedUnit);
    old->RefreshDialog(true);
    presentScreen(true, false);
    ASSERT_NE(old->drawArea, nullptr);
    // The first row of the unit picture column, a few pixels in.
    const int x = old->root->originX + old->drawArea->left() + 8 + 4;
    const int y = old->root->originY + old->drawArea->top() + 28 + 6;
    mouseAt(x, y, {platform::WM_LBUTTONDOWN, platform::WM_LBUTTONUP});
    ASSERT_FALSE(dialogStack().empty());
    const auto* dialog = dynamic_cast<const UnitDialogNew*>(dialogStack().back().get());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->unit, selectedUnit);
}

}  // namespace

#endif
