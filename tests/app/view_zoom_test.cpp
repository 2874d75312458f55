// The wheel zoom: Ctrl steps the magnification of the scalable views; otherwise, and past its
// ends, the next view at the cursor; queued input is dropped before a switch, posted requests
// stay.
#include "app/view_zoom.h"

#include "options/player_options.h"
#include "graphics/main_window_messages.h"
#include "graphics/map_zoom.h"
#include "window_map_fixture.h"

namespace {

class ViewZoomTest : public WindowMapTest {
protected:
    // The huge view option is a global that outlives a test, and the table below switches it off
    // for one row, so it is put back on before the base fixture tears down.
    void TearDown() override
    {
        playerOptions.hugeMapEnabled = true;
        WindowMapTest::TearDown();
    }
};

}  // namespace

TEST_F(ViewZoomTest, ZoomSteps)
{
    // One turn of the wheel: the view, magnification, Ctrl state, cursor place and huge view
    // option before it, then the view and magnification expected after it.
    struct Case {
        const char* what;
        bool in;
        int view;
        float zoom;
        bool ctrl;
        bool onMap;
        bool huge;
        int viewAfter;
        float zoomAfter;
    };
    // With Ctrl a step is 0.1 and the top is 2.0: 1.9 gives 2.0, but 1.95 would pass it, so view 0
    // goes on to view 5 at 1.0. Going out from 1.0, the smaller view starts at 1.9 if it can be
    // scaled, as from 5 to 0, and at 1.0 if not, as from 1 to 4. Without Ctrl the magnification
    // ends at 1.0, and going out at 1.5 spends the step on that alone. Off the map the view stays
    // the same.
    const Case cases[] = {
        {"in, 2d Large at 1.5", true, 0, 1.5f, false, true, true, 5, 1.0f},
        {"in, 2d Large, huge view not allowed", true, 0, 1.0f, false, true, false, 0, 1.0f},
        {"in, 2d Large, the mouse off the map", true, 0, 1.5f, false, false, true, 0, 1.0f},
        {"in, 2d Small", true, 1, 1.0f, false, true, true, 0, 1.0f},
        {"in, 2d Tiny", true, 4, 1.0f, false, true, true, 1, 1.0f},
        {"in, 2d Ultra Tiny", true, 6, 1.0f, false, true, true, 4, 1.0f},
        {"in, 3d Small", true, 3, 1.0f, false, true, true, 2, 1.0f},
        {"in, 3d Large is the largest", true, 2, 1.0f, false, true, true, 2, 1.0f},
        {"in, 2d Huge is the largest", true, 5, 1.0f, false, true, true, 5, 1.0f},
        {"Ctrl in, 2d Huge", true, 5, 1.0f, true, true, true, 5, 1.1f},
        {"Ctrl in, 2d Large at 1.9", true, 0, 1.9f, true, true, true, 0, 2.0f},
        {"Ctrl in, 2d Large at 1.95", true, 0, 1.95f, true, true, true, 5, 1.0f},
        {"Ctrl in, 2d Small at 1.95 off the map", true, 1, 1.95f, true, false, true, 1, 1.95f},
        {"Ctrl in, 3d Large", true, 2, 1.0f, true, true, true, 2, 1.0f},
        {"out at 1.5", false, 0, 1.5f, false, true, true, 0, 1.0f},
        {"out, 2d Large", false, 0, 1.0f, false, true, true, 1, 1.0f},
        {"out, 2d Huge", false, 5, 1.0f, false, true, true, 0, 1.0f},
        {"out, 2d Small", false, 1, 1.0f, false, true, true, 4, 1.0f},
        {"out, 2d Tiny", false, 4, 1.0f, false, true, true, 6, 1.0f},
        {"out, 3d Large", false, 2, 1.0f, false, true, true, 3, 1.0f},
        {"out, 2d Ultra Tiny is the smallest", false, 6, 1.0f, false, true, true, 6, 1.0f},
        {"Ctrl out, 2d Large at 1.5", false, 0, 1.5f, true, true, true, 0, 1.4f},
        {"Ctrl out, 2d Large at 1.0", false, 0, 1.0f, true, true, true, 1, 1.9f},
        {"Ctrl out, 2d Huge at 1.0", false, 5, 1.0f, true, true, true, 0, 1.9f},
        {"Ctrl out, 2d Large at 1.0 off the map", false, 0, 1.0f, true, false, true, 0, 1.9f},
        {"Ctrl out, 2d Small at 1.5", false, 1, 1.5f, true, true, true, 1, 1.4f},
        {"Ctrl out, 2d Small at 1.0", false, 1, 1.0f, true, true, true, 4, 1.0f},
        {"Ctrl out, 3d Large at 1.0", false, 2, 1.0f, true, true, true, 3, 1.0f},
    };
    // Each row sets its whole starting state, because the zoom call of the row before has changed
    // the view and magnification.
    for (const Case& c : cases) {
        useView(c.view);
        setZoomFactor(c.zoom);
        playerOptions.hugeMapEnabled = c.huge;
        holdCtrl(c.ctrl);
        cursorPos = c.onMap ? LayoutPoint{mapAreaRect.x + 50, mapAreaRect.y + 50} : LayoutPoint{9999, 0};
        if (c.in)
            zoomIn();
        else
            zoomOut();
        EXPECT_EQ(currentViewMode, c.viewAfter) << c.what;
        // Steps of 0.1 are not exact in a float, hence the tolerance.
        EXPECT_NEAR(mapZoom, c.zoomAfter, 0.001f) << c.what;
    }
}

TEST_F(ViewZoomTest, ScalableViews)
{
    // Of the seven modes only 2d Large, 2d Small and 2d Huge take a magnification.
    for (int view = 0; view < 7; ++view) {
        useView(view);
        EXPECT_EQ(isScalableView(), view == 0 || view == 1 || view == 5) << view;
    }
}

TEST_F(ViewZoomTest, ASwitchDropsQueuedInputButKeepsPostedRequests)
{
    moveTo(boxCentre(30, 30));
    // Empties the queue first, so that the two messages put in below are what the switch finds
    // there.
    platform::clearMessageQueue();
    platform::postMessage(mainWindow, kMsgGameEnded);
    platform::appendScriptedInput({mainWindow, platform::WM_LBUTTONDOWN, 0, 0});
    zoomOut();
    // Shows that the view really changed, since the checks on the queue are about a switch.
    EXPECT_EQ(currentViewMode, 1);
    EXPECT_TRUE(pending(kMsgGameEnded));
    EXPECT_FALSE(pending(platform::WM_LBUTTONDOWN));
}
