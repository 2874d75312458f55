// Input helpers: hit tests on the cursor position, the icon button's edges, draining queued
// input without losing posted requests, the cursor warp's mouse move and the wheel's zoom steps.
#include "graphics/input_helpers.h"

#include <vector>

#include "graphics/main_window_messages.h"
#include "graphics/screen_layout.h"
#include "map_view_fixture.h"
#include "platform/input_state.h"
#include "platform/message_queue.h"
#include "platform/messages.h"

namespace {

// Hit tests read the global cursorPos, while flushing, warping and wheel zoom work through the
// main window's message queue. The tests therefore set the position or post messages, call the
// helper and then look at its result or at what is left in the queue. Wheel movement is added up
// between calls, so the fixture resets it before and after each test along with clearing the queue
// beforehand.
class InputHelpersTest : public MapViewTest {
protected:
    void SetUp() override
    {
        MapViewTest::SetUp();
        resetWheelZoom();
        platform::clearMessageQueue();
        headlessHost().clear();
    }
    void TearDown() override
    {
        resetWheelZoom();
        MapViewTest::TearDown();
    }
    // Takes the messages out in queue order, whatever their number, and returns just the numbers.
    // The queue is empty for this window afterwards.
    static std::vector<std::uint32_t> drainQueue()
    {
        std::vector<std::uint32_t> messages;
        platform::Message m;
        while (platform::peekMessage(m, mainWindow, 0, 0xFFFFFFFFu, platform::PM_REMOVE))
            messages.push_back(m.message);
        return messages;
    }
};

TEST_F(InputHelpersTest, CursorInRect_EdgesIncluded)
{
    struct Case {
        LayoutPoint cursor;
        bool inside;
    };
    // The arguments are left, top, right and bottom, and the last two still count as inside: (30,
    // 40) hits, (31, 40) does not.
    for (const Case c : {Case{{10, 20}, true}, Case{{30, 40}, true}, Case{{9, 20}, false}, Case{{31, 40}, false},
                         Case{{10, 41}, false}}) {
        cursorPos = c.cursor;
        EXPECT_EQ(cursorInRect(10, 20, 30, 40), c.inside) << c.cursor.x << "," << c.cursor.y;
    }
    // This rectangle is a position and a size, so its far edge is exclusive: the last column is 5
    // + 100 - 1 = 104 and the last row 5 + 50 - 1 = 54.
    mapAreaRect = LayoutRect{5, 5, 100, 50};
    cursorPos = {104, 54};
    EXPECT_TRUE(cursorInMapArea());
    cursorPos = {105, 54};
    EXPECT_FALSE(cursorInMapArea());
}

TEST_F(InputHelpersTest, IconButton_HitUpToXPlus24_ClickSoundsOnlyWithClick)
{
    struct Case {
        int x;
        int y;
        bool hit;
    };
    // The far edge counts as inside: 50 + 24 = 74 and 60 + 24 = 84 still hit, which makes the
    // button 25 pixels each way.
    for (const Case c : {Case{50, 60, true}, Case{74, 84, true}, Case{75, 60, false}, Case{50, 85, false},
                         Case{49, 60, false}}) {
        cursorPos = {c.x, c.y};
        EXPECT_EQ(hitIconButton(50, 60, 4, false), c.hit) << c.x << "," << c.y;
    }
    // The hits above passed false as the last argument, so none of them may have made a sound.
    EXPECT_TRUE(headlessHost().sounds.empty());
    cursorPos = {60, 70};
    EXPECT_TRUE(hitIconButton(50, 60, 4, true));
    EXPECT_EQ(headlessHost().sounds, (std::vector<std::string>{"click"}));
}

TEST_F(InputHelpersTest, ClassicButton_HitInsideItsSizeForEveryFace)
{
    for (const LayoutSize size : {LayoutSize{55, 20}, LayoutSize{160, 34}, LayoutSize{160, 20}, LayoutSize{30, 30}}) {
        // Here the size is exclusive, unlike the icon button's edge. A button 55 wide at x 10 is
        // hit at 64 and missed at 65.
        cursorPos = {10 + size.width - 1, 10 + size.height - 1};
        EXPECT_TRUE(clickClassicButton(10, 10, size.width, size.height, false)) << size.width;
        cursorPos = {10 + size.width, 10};
        EXPECT_FALSE(clickClassicButton(10, 10, size.width, size.height, false)) << size.width;
    }
}

TEST_F(InputHelpersTest, FlushInput_DropsInputKeepsPostedRequestsThenMarksTheDrain)
{
    platform::postMessage(mainWindow, platform::WM_LBUTTONDOWN, 0, platform::makeLParam(5, 5));
    platform::postMessage(mainWindow, kMsgGameEnded);
    platform::postMessage(mainWindow, platform::WM_KEYDOWN, 'A');
    platform::postMessage(mainWindow, platform::WM_MOUSEMOVE);
    EXPECT_FALSE(flushInput());
    // The posted request survives, and the drain mark is queued behind it, so a reader of the
    // queue handles the request before it learns that the input is gone.
    EXPECT_EQ(drainQueue(), (std::vector<std::uint32_t>{kMsgGameEnded, kMsgInputDrained}));
}

TEST_F(InputHelpersTest, WarpCursor_PostsTheClientPositionInLParam)
{
    warpCursor(123, 45);
    platform::Message m;
    ASSERT_TRUE(platform::peekMessage(m, mainWindow, platform::WM_MOUSEMOVE, platform::WM_MOUSEMOVE,
                                      platform::PM_REMOVE));
    EXPECT_EQ(m.lParam, platform::makeLParam(123, 45));
    // The platform keeps the position in screen coordinates, so it is converted back before
    // comparing. Both the message and the stored position must agree with the warp.
    EXPECT_EQ(platform::screenToClient(mainWindow, platform::cursorPos()), (platform::WindowPoint{123, 45}));
}

TEST_F(InputHelpersTest, WheelZoom_SmallDeltasAddUpToOneStepEachWay)
{
    struct Case {
        std::vector<int> deltas;
        std::vector<std::uint32_t> posted;
    };
    // A step needs a sum of 60, and whatever lies beyond it is dropped: a single 120 gives one
    // step, not two. With 59, 1, 59 the second delta completes 60, the sum starts again at 0, and
    // the last 59 is not enough. Opposite movements cancel, so 30, -30, 30 ends at 30 without a
    // step.
    const Case cases[] = {
        {{120}, {kMsgZoomIn}},
        {{-120}, {kMsgZoomOut}},
        {{30}, {}},
        {{30, 30}, {kMsgZoomIn}},
        {{-30, -20, -10}, {kMsgZoomOut}},
        {{30, -30, 30}, {}},
        {{120, 120}, {kMsgZoomIn, kMsgZoomIn}},
        {{59, 1, 59}, {kMsgZoomIn}},
    };
    for (const Case& c : cases) {
        // Without this reset the remainder of one case, such as the 30 left by the third, would
        // count toward the next.
        resetWheelZoom();
        platform::clearMessageQueue();
        for (const int d : c.deltas)
            postWheelZoom(d);
        EXPECT_EQ(drainQueue(), c.posted) << c.deltas.size() << " deltas from " << c.deltas[0];
    }
}

// The three map buttons and the editor's tool button sit in a row under the mini-map of the
// classic screen; with the framework panels the classic panel is not there and nothing is drawn.
TEST_F(InputHelpersTest, ClassicMapButtons_DrawnOnlyOnTheClassicScreen)
{
    constexpr platform::ColorRef kBackground = platform::rgb(1, 2, 3);
    controlPanelLeft = 200;
    controlPanelTop = 40;
    // With the panel top at 40 the probe row is 40 + 92 + 12 = 144. The buttons start at x 213,
    // 250 and 287, 37 apart, and the probe lies 12 pixels into each.
    const int y = controlPanelTop + 92 + 12;
    for (const int framework : {1, 0}) {
        screenLayout.frameworkPanelsOn = framework;
        // Filled anew for each layout, so a pixel that differs from the background was drawn by
        // this call.
        fill(kBackground);
        calls.clear();
        redrawClassicMapButtons();
        for (const int x : {213, 250, 287}) {
            const bool drawn = surfaceOf(screenBufferDc).pixelAt(x + 12, y) != opaque(kBackground);
            EXPECT_EQ(drawn, framework == 0) << "framework " << framework << " x " << x;
        }
        EXPECT_EQ(called("drawMapEditorToolButton"), framework == 0);
    }
    // These layout globals are shared with other tests, so they are put back by hand at the end.
    screenLayout.frameworkPanelsOn = 0;
    controlPanelLeft = 0;
    controlPanelTop = 0;
}

}  // namespace
