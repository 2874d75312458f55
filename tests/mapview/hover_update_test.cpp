// Tests of the hover update on a real (offscreen) window: the status texts from the state's
// describer, the hex-stack repair only for a new first text, the cursor override, and nothing
// while a modal dialog is up or the program is not active.
#include "mapview/hover_status.h"

#include "app/options_ini.h"
#include "options/player_options.h"
#include "graphics/map_geometry.h"
#include "model/hex_map.h"
#include "panels/map_side_panel_services.h"
#include "panels/status_line.h"
#include "platform/cursors.h"
#include "platform/messages.h"
#include "model/unit_table.h"
#include "graphics/screen_fixture.h"
#include "support/scenario_builder.h"
#include "support/test_dialog.h"
#include "ui/dialog_stack.h"
#include "graphics/game_cursors.h"
#include "ui/dialog_services.h"
#include "support/active_window.h"

namespace {

class HoverUpdateTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        zarvonne::test::activateMainWindow();
        savedOrigin = mapScrollOrigin;
        setMapBounds(59, 59);
        mapScrollOrigin = MapHex{0, 0};
        lastStatusText = "none yet";
        storeStatusTexts("", "");
    }
    void TearDown() override
    {
        mapScrollOrigin = savedOrigin;
        setMapBounds(0, 0);
        lastStatusText.clear();
        closeAllDialogs();
        ScreenTest::TearDown();
    }
    // The mouse over the middle of a hex (client coordinates), away from the scrolling band.
    static void pointAtHex(int column, int row)
    {
        const LayoutPoint box = hexToScreen(column, row);
        const LayoutPoint client{box.x - mapBufferRect.x + mapAreaRect.x + hexBoxWidth() / 2,
                                 box.y - mapBufferRect.y + mapAreaRect.y + hexBoxHeight() / 2};
        // The window procedure keeps the position of the last mouse move; the edge test reads it anew.
        cursorPos = client;
        platform::setCursorPos(platform::clientToScreen(mainWindow, {client.x, client.y}));
    }

    MapHex savedOrigin;
};

TEST_F(HoverUpdateTest, TheMapDescriberFillsTheStatusLines)
{
    if (platform::activeWindow() != mainWindow)
        GTEST_SKIP() << "the offscreen window was not activated";
    // The map-only layout shows the lines in their panel over the map.
    openStatusLinePanel();
    showStatusLinePanel();
    pointAtHex(4, 3);
    updateHoverStatus(0, false);
    ASSERT_NE(statusLinePanel(), nullptr);
    // Nothing to do there in play: the upper line names the place.
    EXPECT_EQ(statusLinePanel()->line1Text, "");
    EXPECT_EQ(statusLinePanel()->line2Text.rfind("Location 4,3", 0), 0u) << statusLinePanel()->line2Text;
    EXPECT_EQ(lastStatusText, "");
    EXPECT_FALSE(called("scrollMapWhileHeld"));
}

// The stack repair of the editors runs only when the first text changes: a unit that a stack of
// another hex lists is taken off the map by it.
TEST_F(HoverUpdateTest, OnlyANewFirstTextRepairsTheStacks)
{
    if (platform::activeWindow() != mainWindow)
        GTEST_SKIP() << "the offscreen window was not activated";
    zarvonne::test::ScenarioBuilder world(59, 59);
    world.addUnit(0, 2, 2);
    CUnitType* stray = world.addUnit(0, 2, 2);
    stray->column = 5;  // listed at (2, 2), standing at (5, 5)
    stray->row = 5;
    programState = kStateDeploymentEditor;
    pointAtHex(4, 3);
    updateHoverStatus(0, false);
    EXPECT_FALSE(isUnitOnMap(stray));

    CUnitType* second = world.addUnit(0, 2, 2);
    second->column = 6;
    second->row = 6;
    updateHoverStatus(0, false);
    EXPECT_TRUE(isUnitOnMap(second)) << "the same text again: no repair";
    pointAtHex(2, 2);  // the stack's first unit is named there
    updateHoverStatus(0, false);
    EXPECT_FALSE(isUnitOnMap(second));
}

TEST_F(HoverUpdateTest, ACursorOverrideSkipsTheDescriberAndTheEdges)
{
    if (platform::activeWindow() != mainWindow)
        GTEST_SKIP() << "the offscreen window was not activated";
    pointAtHex(4, 3);
    updateHoverStatus(platform::HTLEFT, true);
    EXPECT_FALSE(called("hoverStatusTexts"));
    EXPECT_EQ(statusLineTexts()[0], "");
    EXPECT_EQ(currentCursor, platform::systemCursor(platform::SystemCursor::sizeWestEast));
}

TEST_F(HoverUpdateTest, AModalDialogStopsTheUpdate)
{
    if (platform::activeWindow() != mainWindow)
        GTEST_SKIP() << "the offscreen window was not activated";
    dialogStack().push_back(std::make_shared<zarvonne::test::TestDialog>());
    pointAtHex(4, 3);
    updateHoverStatus(0, true);
    closeAllDialogs();
    EXPECT_FALSE(called("hoverStatusTexts"));
    EXPECT_EQ(lastStatusText, "none yet");
}

TEST_F(HoverUpdateTest, NothingChangesWhileTheProgramIsNotActive)
{
    if (platform::activeWindow() == mainWindow)
        platform::showWindow(mainWindow, platform::ShowMode::hide);
    if (platform::activeWindow() != platform::WindowHandle::none)
        GTEST_SKIP() << "another window is active";
    updateHoverStatus(0, true);
    EXPECT_EQ(lastStatusText, "none yet");
    EXPECT_FALSE(called("hoverStatusTexts"));
}

// Shift and Caps Lock come from the keyboard the layer sees; the other two switches here.
TEST_F(HoverUpdateTest, AnimationsAreSkippedWithNoDelayOrAMinimisedWindow)
{
    platform::resetInputState();
    noDelayOption = false;
    EXPECT_FALSE(skipAnimations());
    noDelayOption = true;
    EXPECT_TRUE(skipAnimations());
    noDelayOption = false;
    platform::showWindow(mainWindow, platform::ShowMode::minimized);
    EXPECT_TRUE(skipAnimations());
}

}  // namespace
