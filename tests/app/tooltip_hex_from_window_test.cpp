// The tooltip's hex over a game in play: the picture and text of the hex under the pointer on the
// map, nothing off the map or under a modal dialog.
#include "support/sample_game_fixture.h"

#include "mapview/hex_tip_picture.h"

#include "app/program_startup.h"
#include "graphics/map_geometry.h"
#include "graphics/screen_layout.h"
#include "model/hex_texts.h"
#include "platform/input_state.h"
#include "platform/main_window.h"
#include "platform/message_queue.h"
#include "platform/messages.h"
#include "platform/timers.h"
#include "platform/surface.h"
#include "support/test_dialog.h"
#include "ui/custom_tooltip.h"
#include "ui/dialog_stack.h"
#include "ui/stack_panels.h"
#include "ui/tooltip_services.h"

#include <chrono>
#include <thread>

#if defined(ZARVONNE_SCENARIOS_DIR)

namespace {

class TooltipHexFromWindowTest : public SampleGameTest {};

TEST_F(TooltipHexFromWindowTest, OverTheMapThePictureAndTextOfTheHex_NoneOffItOrUnderAModalDialog)
{
    ASSERT_NO_FATAL_FAILURE(playSampleScenario());
    // A point of the map area that no panel covers, over a hex the map buffer holds whole.
    const auto uncovered = [](int x, int y) {
        for (const auto& d : dialogStack()) {
            const BaseDialog::Box b = d->rootBox();
            if (d->visible && x >= b.left && x < b.left + b.width && y >= b.top && y < b.top + b.height)
                return false;
        }
        return true;
    };
    LayoutPoint client{-1, -1};
    for (int y = mapAreaRect.y + 20; y < mapAreaRect.y + mapAreaRect.height - 20 && client.x < 0; y += 8)
        for (int x = mapAreaRect.x + 20; x < mapAreaRect.x + mapAreaRect.width - 20 && client.x < 0; x += 8)
            if (const MapHex h = hexUnderScreenPoint(x, y);
                uncovered(x, y) && h.column != kNoHexUnderCursor && hexTipPicture(h.column, h.row) != nullptr)
                client = LayoutPoint{x, y};
    ASSERT_GE(client.x, 0);
    const MapHex hex = hexUnderScreenPoint(client.x, client.y);
    const platform::WindowPoint screen = platform::clientToScreen(mainWindow, {client.x, client.y});
    platform::setCursorPos(screen);
    cursorPos = client;

    const TipHexView view = hexUnderTip(screen.x, screen.y);
    ASSERT_NE(view.picture, nullptr);
    EXPECT_EQ(view.text, hexTooltipText(hex.column, hex.row).value_or("(none)"));
    EXPECT_EQ(view.picture->width(), hexBoxWidth() * kHexTipZoom);

    cursorPos = LayoutPoint{mapAreaRect.x + mapAreaRect.width + 5, client.y};
    EXPECT_EQ(hexUnderTip(screen.x, screen.y).picture, nullptr) << "the pointer off the map";

    cursorPos = client;
    auto modal = std::make_shared<zarvonne::test::TestDialog>(24);
    modal->build = [](zarvonne::test::TestDialog& d) {
        d.root = std::make_shared<DialogStackPanel>(false, 0, -1, -1, -1, -1, 0, "Root");
        d.root->addChildPanel(new BaseComponent("box"))->setPreferredSize(40, 20);
    };
    pushDialog(modal, [] {});
    ASSERT_EQ(dialogStack().back(), modal);
    EXPECT_EQ(hexUnderTip(screen.x, screen.y).picture, nullptr) << "under a modal dialog";
    closeDialog(modal);
    EXPECT_NE(hexUnderTip(screen.x, screen.y).picture, nullptr) << "after it closed";
}

// The pointer comes to rest over the map and nothing else happens: the tooltip's delay still runs
// out and the balloon shows, without a further move or any other message to wake the window.
TEST_F(TooltipHexFromWindowTest, APointerAtRestGetsItsTooltipWithNoFurtherInput)
{
    ASSERT_NO_FATAL_FAILURE(playSampleScenario());
    registerShellHooks();
    // Tooltips show over the active window only; the offscreen toolkit activates a shown window.
    platform::showWindow(mainWindow, platform::ShowMode::normal);
    platform::setActiveWindow(mainWindow);
    platform::Message message;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (platform::activeWindow() != mainWindow && std::chrono::steady_clock::now() < deadline) {
        platform::peekMessage(message, platform::WindowHandle::none, 0, 0, platform::PM_NOREMOVE);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(platform::activeWindow(), mainWindow);
    platform::setTestClock(true, 500000);
    while (platform::peekMessage(message, platform::WindowHandle::none, 0, 0, platform::PM_REMOVE))
        platform::dispatchMessage(message);
    const LayoutPoint client{mapAreaRect.x + mapAreaRect.width / 3, mapAreaRect.y + mapAreaRect.height / 2};
    platform::setCursorPos(platform::clientToScreen(mainWindow, {client.x, client.y}));
    cursorPos = client;
    setToolTipWindowText("Infantry");
    ASSERT_NE(customToolTip(), nullptr);
    EXPECT_FALSE(customToolTip()->shown());
    for (int step = 0; step < 40 && !customToolTip()->shown(); ++step) {
        platform::advanceTestClock(100);
        while (platform::peekMessage(message, platform::WindowHandle::none, 0, 0, platform::PM_REMOVE))
            platform::dispatchMessage(message);
    }
    EXPECT_TRUE(customToolTip()->shown());
    platform::setTestClock(false);
}

}  // namespace

#endif
