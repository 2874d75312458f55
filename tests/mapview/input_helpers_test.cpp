// Input helpers: hit tests on the cursor position, the icon button's edges, draining queued
// input without losing posted requests, the cursor warp's mouse move and the wheel's zoom steps.
#include "mapview/input_helpers.h"

#include <functional>
#include <vector>

#include "options/player_options.h"
#include "app/preferences.h"
#include "engine/path_step_list.h"
#include "graphics/main_window_messages.h"
#include "mapview/order_popup_menu.h"
#include "graphics/screen_layout.h"
#include "graphics/standard_bitmaps.h"
#include "mapview/unit_context_menu.h"
#include "map_view_fixture.h"
#include "platform/input_state.h"
#include "platform/message_queue.h"
#include "platform/messages.h"
#include "platform/window_menus.h"

namespace {

// Drives the input helpers through the globals they read: cursorPos for the hit tests, the
// window's message queue for flushing, warping and zooming, and the screen buffer for the classic
// map buttons. The queue tests post or trigger messages and then compare what is left in the
// queue; the drawing tests cover the screen in one colour, run the code and look at single pixels.
// Wheel deltas are summed across calls, so the sum is reset around every test. The drawing tests
// need giveButtonFaces first, since they recognise a button by its face colour.
class InputHelpersTest : public MapViewTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, so that messages or host records it leaves behind are wiped
        // as well and the tests can compare whole lists exactly.
        MapViewTest::SetUp();
        resetWheelZoom();
        platform::clearMessageQueue();
        headlessHost().clear();
    }
    void TearDown() override
    {
        // The sheet is a global that giveButtonFaces replaces; an empty image keeps the coloured
        // faces out of later tests.
        standardButtons25pxNormalBitmap.current = UberBitmapImage{};
        resetWheelZoom();
        MapViewTest::TearDown();
    }
    // The small buttons' normal faces, one colour over the whole sheet.
    static constexpr platform::ColorRef kFace = platform::rgb(200, 10, 10);
    // With the whole sheet in kFace a test need not know which cell a button takes its face from.
    // Width and height are stored apart from the surface, so they are set along with it.
    static void giveButtonFaces()
    {
        auto image = std::make_shared<platform::Surface>(150, 200);
        image->fill(platform::pixelFromColor(kFace));
        standardButtons25pxNormalBitmap.current.image = image;
        standardButtons25pxNormalBitmap.current.width = image->width();
        standardButtons25pxNormalBitmap.current.height = image->height();
    }
    // The drawing buffer and the composition buffer in one colour, as if something had covered
    // the whole screen.
    static void coverEverything(platform::ColorRef c)
    {
        fill(c);
        // The second fill is needed only when drawing currently goes to a context other than the
        // screen buffer. Both the pointer and the handle behind it can be null, so both are
        // checked before the comparison.
        if (currentDrawDc != nullptr && *currentDrawDc != nullptr && *currentDrawDc != screenBufferDc)
            fill(*currentDrawDc, c);
    }
    // Returns the message numbers in queue order, so one comparison checks kind, count and order,
    // though not the parameters. The messages are removed on the way, which leaves an empty queue
    // for the next case.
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
    // Both corners of the rectangle belong to it: 30,40 is a hit, while 31,40 and 10,41 lie one
    // pixel beyond and miss.
    for (const Case c : {Case{{10, 20}, true}, Case{{30, 40}, true}, Case{{9, 20}, false}, Case{{31, 40}, false},
                         Case{{10, 41}, false}}) {
        cursorPos = c.cursor;
        EXPECT_EQ(cursorInRect(10, 20, 30, 40), c.inside) << c.cursor.x << "," << c.cursor.y;
    }
    // Here the last two numbers are a size, not a corner: x runs from 5 to 5 + 100 - 1 = 104 and y
    // to 5 + 50 - 1 = 54, so 105 is already outside.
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
    // The button covers 25 pixels each way from its corner: 50 + 24 = 74 and 60 + 24 = 84 still
    // hit, 75 and 85 do not.
    for (const Case c : {Case{50, 60, true}, Case{74, 84, true}, Case{75, 60, false}, Case{50, 85, false},
                         Case{49, 60, false}}) {
        cursorPos = {c.x, c.y};
        EXPECT_EQ(hitIconButton(50, 60, 4, false), c.hit) << c.x << "," << c.y;
    }
    // Two of the probes above were hits with the click flag off. The list has to be checked before
    // the next call adds its sound.
    EXPECT_TRUE(headlessHost().sounds.empty());
    cursorPos = {60, 70};
    EXPECT_TRUE(hitIconButton(50, 60, 4, true));
    EXPECT_EQ(headlessHost().sounds, (std::vector<std::string>{"click"}));
}

TEST_F(InputHelpersTest, ClassicButton_HitInsideItsSizeForEveryFace)
{
    for (const LayoutSize size : {LayoutSize{55, 20}, LayoutSize{160, 34}, LayoutSize{160, 20}, LayoutSize{30, 30}}) {
        // The last pixel inside is corner plus size minus one: for 55 by 20 at 10,10 that is
        // 64,29, and x = 65 misses.
        cursorPos = {10 + size.width - 1, 10 + size.height - 1};
        EXPECT_TRUE(clickClassicButton(10, 10, size.width, size.height, false)) << size.width;
        cursorPos = {10 + size.width, 10};
        EXPECT_FALSE(clickClassicButton(10, 10, size.width, size.height, false)) << size.width;
    }
}

TEST_F(InputHelpersTest, FlushInput_DropsInputKeepsPostedRequestsThenMarksTheDrain)
{
    // The request to keep stands between input messages, so flushInput must sort by kind and
    // cannot stop at the first message it keeps. The drained mark has to come out behind the kept
    // request.
    platform::postMessage(mainWindow, platform::WM_LBUTTONDOWN, 0, platform::makeLParam(5, 5));
    platform::postMessage(mainWindow, kMsgGameEnded);
    platform::postMessage(mainWindow, platform::WM_KEYDOWN, 'A');
    platform::postMessage(mainWindow, platform::WM_MOUSEMOVE);
    EXPECT_FALSE(flushInput());
    EXPECT_EQ(drainQueue(), (std::vector<std::uint32_t>{kMsgGameEnded, kMsgInputDrained}));
}

TEST_F(InputHelpersTest, WarpCursor_PostsTheClientPositionInLParam)
{
    warpCursor(123, 45);
    platform::Message m;
    // The same number at both ends of the filter takes out a mouse move only, so other queued
    // messages cannot disturb the check.
    ASSERT_TRUE(platform::peekMessage(m, mainWindow, platform::WM_MOUSEMOVE, platform::WM_MOUSEMOVE,
                                      platform::PM_REMOVE));
    EXPECT_EQ(m.lParam, platform::makeLParam(123, 45));
    // The platform cursor is in screen coordinates and is converted back, which shows that the
    // pointer itself moved and not just that a message was posted.
    EXPECT_EQ(platform::screenToClient(mainWindow, platform::cursorPos()), (platform::WindowPoint{123, 45}));
}

TEST_F(InputHelpersTest, WheelZoom_SmallDeltasAddUpToOneStepEachWay)
{
    struct Case {
        std::vector<int> deltas;
        std::vector<std::uint32_t> posted;
    };
    // A step is due once the sum reaches 60 either way: 30 + 30 posts one, -30 - 20 - 10 posts one
    // out, and 30 - 30 + 30 ends at 30 with none. A single 120 still posts one step, not two. In
    // the last row 59 + 1 posts a step and the following 59 falls short of another.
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
        // Without the reset the 30 left over from the third row would shift the sums of the rows
        // after it.
        resetWheelZoom();
        platform::clearMessageQueue();
        for (const int d : c.deltas)
            postWheelZoom(d);
        EXPECT_EQ(drainQueue(), c.posted) << c.deltas.size() << " deltas from " << c.deltas[0];
    }
}

// The three map buttons and the editor's tool button sit in a row under the mini-map of the
// classic screen; with the framework panels, or before the layout is computed, the classic panel
// is not there and nothing is drawn.
TEST_F(InputHelpersTest, ClassicMapButtons_DrawnOnlyOnTheLaidOutClassicScreen)
{
    constexpr platform::ColorRef kBackground = platform::rgb(1, 2, 3);
    giveButtonFaces();
    computePanelLayout();
    // The probe positions hang on the control panel's corner, so the layout is computed first. The
    // extra 12, like the one added to x below, moves the probe into the button and off its rim.
    const int y = controlPanelTop + 92 + 12;
    struct Case {
        int framework;
        int ready;
        bool drawn;
    };
    for (const Case c : {Case{1, 1, false}, Case{0, 1, true}, Case{0, 0, false}}) {
        // The flags are set by hand after the layout, so the panel's position stays the same while
        // the flags vary. Only framework off together with ready on may draw.
        screenLayout.frameworkPanelsOn = static_cast<std::uint8_t>(c.framework);
        screenLayout.screenLayoutReady = static_cast<std::uint8_t>(c.ready);
        coverEverything(kBackground);
        calls.clear();
        redrawClassicMapButtons();
        // The last is the map editor's draw-mode button.
        for (const int x : {controlPanelLeft + 13, controlPanelLeft + 50, controlPanelLeft + 87, controlPanelLeft + 124}) {
            EXPECT_EQ(surfaceOf(screenBufferDc).pixelAt(x + 12, y), opaque(c.drawn ? kFace : kBackground))
                << "framework " << c.framework << " ready " << c.ready << " x " << x;
        }
    }
    computeMapOnlyLayout();
}

// A popup menu over the classic screen brings the map buttons back once it closes, whatever was
// drawn there meanwhile; a quick click shows no menu and leaves the screen alone, and the
// framework layout has no classic panel to redraw.
TEST_F(InputHelpersTest, ClassicMapButtons_ComeBackAfterAPopupMenuCloses)
{
    constexpr platform::ColorRef kCover = platform::rgb(7, 8, 9);
    giveButtonFaces();
    int shown = 0;
    // The script answers 0 at once in place of a player, and the counter tells whether a menu was
    // put up at all.
    platform::setPopupMenuScript([&shown](const platform::Menu&, platform::WindowPoint) {
        ++shown;
        return 0;
    });
    computerSides = 2;
    currentSide = 0;
    shellPreferences.simpleRules = 0;
    CUnitType* unit = builder->addUnit(0, 2, 2);
    for (CUnitType* u : {unit, builder->addUnit(0, 2, 2)}) {
        u->movementLeft = 1000;
        u->fullMovement = 1000;
    }
    // The path from the unit's hex to the order's target at 3,2 is written straight into the
    // global list, so the test depends on no path search.
    pathStepList.entry[0] = {2, 2, 0};
    pathStepList.entry[1] = {3, 2, 1};
    struct Case {
        const char* name;
        bool classic;
        int menuDelay;
        std::function<void()> open;
        int menuShown;
        bool redrawn;
    };
    const auto contextMenu = [&] {
        // showUnitContextMenu takes no unit, so the selection is set again before each opening.
        selectedUnit = unit;
        showUnitContextMenu();
    };
    const auto orderMenu = [&] {
        std::uint8_t wanted = 1;
        showOrderPopupMenu(unit, kOrderMove, 3, 2, &wanted);
    };
    const Case cases[] = {
        {"context menu, classic", true, 0, contextMenu, 1, true},
        {"order menu, classic", true, 0, orderMenu, 1, true},
        {"order quick click, classic", true, 5, orderMenu, 0, false},
        {"context menu, framework", false, 0, contextMenu, 1, false},
        {"order menu, framework", false, 0, orderMenu, 1, false},
    };
    for (const Case& c : cases) {
        if (c.classic)
            computePanelLayout();
        else
            computeMapOnlyLayout();
        playerOptions.menuDelay = c.menuDelay;
        // No mouse button is held after the reset. With a menuDelay of 5 the order therefore
        // counts as a quick click and no menu appears, while a delay of 0 shows it regardless.
        platform::resetInputState();
        // The position is read inside the loop, after the layout call, because each case may lay
        // the screen out differently. It probes the first of the map buttons.
        const int x = controlPanelLeft + 13 + 12;
        const int y = controlPanelTop + 92 + 12;
        // Covering comes after the layout and right before the menu opens, so a pixel in kFace can
        // only have been drawn by the code under test.
        coverEverything(kCover);
        shown = 0;
        c.open();
        EXPECT_EQ(shown, c.menuShown) << c.name;
        EXPECT_EQ(surfaceOf(screenBufferDc).pixelAt(x, y), opaque(c.redrawn ? kFace : kCover)) << c.name;
    }
    playerOptions.menuDelay = 0;
    // The script holds a reference to the local counter, so it must be removed before the test
    // returns.
    platform::setPopupMenuScript(nullptr);
}

}  // namespace
