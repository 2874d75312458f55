// The force editor's box in the program as started for play: entered by its command, each of
// the three screens drawn in the window beside the unit panel, a held scroll button stepping its
// list under the window's mouse capture, and Done asking for the game again. Run again under Xvfb
// on a real X display, with a picture of the window for each screen.
#include "real_startup_fixture.h"

#include "editor/force_editor.h"
#include "graphics/presentation.h"
#include "graphics/window_state.h"
#include "model/program_state.h"
#include "platform/input_state.h"
#include "platform/message_queue.h"
#include "platform/messages.h"

#include <string>

#if defined(ZARVONNE_SCENARIOS_DIR) && defined(ZARVONNE_PROGRAM_FILE)

namespace {

class ForceEditorOnDisplayTest : public RealStartupTest {
protected:
    static platform::Surface shown(const std::string& name)
    {
        refreshOobEditor();
        copyScreenToWindow(true, true);
        handlePending();
        return windowPicture(name);
    }
    static int coloursIn(const platform::Surface& picture, const LayoutRect& area)
    {
        return RealStartupTest::coloursIn(picture, platform::Rect::fromSize(area.x, area.y, area.width, area.height));
    }
};

TEST_F(ForceEditorOnDisplayTest, TheBoxAndItsThreeScreensDrawnInTheWindow_AHeldScroll_DoneAsksForTheGame)
{
    ASSERT_NO_FATAL_FAILURE(startPlayingSample());
    send(platform::WM_COMMAND, 40022);
    handlePending();
    ASSERT_EQ(programState, kStateForceEditor);
    const LayoutRect box = oobEditorBox();
    ASSERT_EQ(box.width, kOobBoxWidth);
    struct Screen {
        int screen;
        const char* name;
    };
    const Screen screens[] = {{kOobForce, "force-editor-force"},
                              {kOobWeapons, "force-editor-weapons"},
                              {kOobFormation, "force-editor-formation"}};
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.name);
        oobScreen = s.screen;
        const platform::Surface picture = shown(s.name);
        // Nothing cut off by the window's edge; both halves drawn with more than a fill.
        EXPECT_LE(box.x + box.width, picture.width());
        EXPECT_LE(box.y + box.height, picture.height());
        EXPECT_GT(coloursIn(picture, {box.x + 12, box.y + 20, 294, 360}), 8) << "unit panel";
        EXPECT_GT(coloursIn(picture, {box.x + 306, box.y + 20, 294, 360}), 8) << "screen";
        EXPECT_GT(coloursIn(picture, oobScreenButtonRect(oobScreenButtonCount() - 1)), 4) << "Done button";
    }
    // The weapons list's down button held: the list steps while no button-up waits (it comes
    // after a few looks), each step drawn, the mouse captured by the window and given back.
    oobScreen = kOobWeapons;
    oobListTop = 0;
    const platform::Surface before = shown("force-editor-weapons-before-scroll");
    platform::clearMessageQueue();
    constexpr int kLooks = 6;
    for (int i = 0; i < kLooks; ++i)
        platform::appendScriptedInput({mainWindow, platform::WM_MOUSEMOVE, 0, platform::makeLParam(box.x + 400, box.y + 200), 0, 0});
    platform::appendScriptedInput({mainWindow, platform::WM_LBUTTONUP, 0, platform::makeLParam(box.x + 400, box.y + 200), 0, 0});
    const LayoutRect down = oobScreenButtonRect(1);
    cursorPos = {down.x + down.width / 2, down.y + down.height / 2};
    ASSERT_TRUE(handleOobEditorClick(false));
    // Events of the display may take some of the looks: at least one step, at most one a look.
    EXPECT_GT(oobListTop, 0);
    EXPECT_LE(oobListTop, kLooks);
    EXPECT_EQ(platform::captureWindow(), platform::WindowHandle::none) << "the capture is given back";
    const platform::Surface scrolled = shown("force-editor-weapons-scrolled");
    const LayoutRect list = oobWeaponsListRect();
    EXPECT_LT(sameShare(before, scrolled, platform::Rect::fromSize(list.x, list.y, list.width, list.height)), 0.98)
        << "the list drawn moved";

    // The sample's order of battle is complete: Done (on the formation screen) asks for the game again.
    oobScreen = kOobFormation;
    refreshOobEditor();
    cursorPos = {oobScreenButtonRect(6).x + 12, oobScreenButtonRect(6).y + 12};
    handleOobEditorClick(false);
    platform::Message command;
    ASSERT_TRUE(platform::peekMessage(command, mainWindow, platform::WM_COMMAND, platform::WM_COMMAND, platform::PM_REMOVE));
    EXPECT_EQ(command.wParam, 40005u);
}

}  // namespace

#endif
