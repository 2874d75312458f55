// Click routing: a hidden cursor swallows the click, a click stops the planned moves or offers the
// sides back from the computer, and each program state has its handler.
#include "app/click_routing.h"

#include "base/game_host.h"
#include "model/program_state.h"
#include "platform/window_menus.h"
#include "window_map_fixture.h"

namespace {

class ClickRoutingTest : public WindowMapTest {
protected:
    void TearDown() override
    {
        computerPlayerActing = 0;
        computerPlayerRunning = 0;
        WindowMapTest::TearDown();
    }
};

}  // namespace

TEST_F(ClickRoutingTest, EachStateHasItsHandler)
{
    struct Case {
        int state;
        std::vector<std::string> handlers;
        bool consumed;  // a right click on an empty hex
        bool throughPanel = false;  // the control panel offers the click to the map first
    };
    // The map's own handler takes every right click in the map states (it redraws at least).
    const Case cases[] = {
        {kStatePlay, {}, true, true},
        {kStateMovePlanning, {}, true, true},
        {kStateDeploymentEditor, {}, true, true},
        {kStateMapEditor, {}, true, true},  // the editor's popup menu, dismissed
        {kStateForceEditor, {}, true},  // the force editor's box, not shown here, takes nothing
        {kStateEntryScreen, {}, true},  // the title's hot spots answer left clicks only (title_screen_test)
        {kStateReplay, {}, true},
    };
    platform::setPopupMenuScript([](const platform::Menu&, platform::WindowPoint) { return 0; });
    moveTo(boxCentre(30, 30));
    for (const Case& c : cases) {
        programState = c.state;
        calls.clear();
        clickedHex[0] = MapHex{};
        EXPECT_EQ(routeMouseClick(1), c.consumed) << c.state;
        if (c.throughPanel) {
            EXPECT_EQ(clickedHex[0], (MapHex{30, 30})) << c.state;
        }
        EXPECT_EQ(callsAmong({"mainAreaClick", "handleHexClick", "mapEditorClick", "mapEditorHexClick",
                              "titleScreenClick"}),
                  c.handlers)
            << c.state;
        EXPECT_EQ(lastClickButton, 1);
    }
    platform::setPopupMenuScript(nullptr);
    // A left click stays free to become a drag of the map.
    programState = kStatePlay;
    EXPECT_TRUE(routeMouseClick(1));
    EXPECT_FALSE(routeMouseClick(0));
}

TEST_F(ClickRoutingTest, AHiddenCursorSwallowsTheClick)
{
    lastClickButton = 0;
    cursorShown = false;
    EXPECT_TRUE(routeMouseClick(1));
    EXPECT_EQ(lastClickButton, 0);
    EXPECT_TRUE(calls.empty());
    cursorShown = true;
}

TEST_F(ClickRoutingTest, AClickStopsThePlannedMoves_OrOffersTheSidesWhileTheComputerPlays)
{
    moveTo(boxCentre(30, 30));
    computerPlayerActing = 1;
    computerPlayerRunning = 1;
    const int waits = headlessHost().mouseReleaseWaits;
    clickedHex[0] = MapHex{};
    routeMouseClick(0);
    EXPECT_EQ(computerPlayerActing, 0);
    EXPECT_EQ(computerPlayerRunning, 0);
    EXPECT_EQ(headlessHost().mouseReleaseWaits, waits);  // no question asked
    EXPECT_EQ(clickedHex[0], (MapHex{30, 30}));            // and routed as usual

    computerPlayerRunning = 1;
    routeMouseClick(0);
    EXPECT_EQ(headlessHost().mouseReleaseWaits, waits + 1);  // the computer-player choice
}
