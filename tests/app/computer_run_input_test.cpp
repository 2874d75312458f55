// The main window's messages while the computer moves: a click goes to the interrupt poll, the
// window closing ends the run, game-changing commands are refused, the rest is handled as usual.
#include "app/computer_run_input.h"

#include <gtest/gtest.h>

#include <vector>

#include "opponent/opponent_state.h"
#include "platform/input_state.h"
#include "platform/main_window.h"
#include "platform/message_queue.h"
#include "platform/messages.h"
#include "platform/platform_app.h"
#include "text/menu_commands.h"

namespace {

// The real toolkit offscreen, an empty queue, and main windows that are destroyed at the end.
class ComputerRunInputTest : public ::testing::Test {
protected:
    // Every handle made by makeWindow, destroyed in TearDown; a test that destroys a window itself
    // must take its handle out first.
    std::vector<platform::WindowHandle> windows;

    // The queue and the input state outlive a single test, so both are emptied before the first
    // window is made; a message left behind would be taken as this test's input.
    void SetUp() override
    {
        platform::ensureToolkit();
        platform::clearMessageQueue();
        platform::resetInputState();
    }
    void TearDown() override
    {
        // A global that the table test sets to 1; it goes back to 0 before the windows are
        // destroyed, so neither that nor the next test runs with a computer move marked as active.
        computerMoveActive = 0;
        for (platform::WindowHandle window : windows)
            platform::destroyWindow(window);
        // Emptied after the windows are gone, so that whatever their destruction posted goes too.
        platform::clearMessageQueue();
    }
    // Tests that only look at the queue pass no procedure; the table test passes one that records
    // what arrives.
    platform::WindowHandle makeWindow(platform::WindowProc proc = nullptr)
    {
        platform::MainWindowOptions options;
        options.title = "test";
        options.clientSize = platform::WindowSize{320, 240};
        options.proc = std::move(proc);
        windows.push_back(platform::createMainWindow(options));
        return windows.back();
    }
};

TEST_F(ComputerRunInputTest, EachMessageIsAnsweredOrHandledAsItsKindWants)
{
    struct Case {
        const char* what;
        std::uint32_t message;
        std::uintptr_t wParam;
        RunInput expected;
        // Whether the window's own procedure sees the message. This is independent of the answer:
        // a refused command and "about" are both Handled, but only "about" arrives, and the close
        // is reported as WindowClosed and still arrives.
        bool reachesWindow;
    };
    const Case cases[] = {
        {"left click", platform::WM_LBUTTONDOWN, 0, RunInput::LeftClick, false},
        {"mouse move", platform::WM_MOUSEMOVE, 0, RunInput::Handled, false},
        {"right click", platform::WM_RBUTTONDOWN, 0, RunInput::Handled, false},
        {"end turn command", platform::WM_COMMAND, command_id::endTurn, RunInput::Handled, false},
        {"open command", platform::WM_COMMAND, command_id::openSavedGame, RunInput::Handled, false},
        {"undo command", platform::WM_COMMAND, command_id::undo, RunInput::Handled, false},
        {"about command", platform::WM_COMMAND, command_id::about, RunInput::Handled, true},
        {"key", platform::WM_KEYDOWN, 'A', RunInput::Handled, true},
        {"close", platform::WM_CLOSE, 0, RunInput::WindowClosed, true},
    };
    for (const Case& c : cases) {
        std::vector<std::uint32_t> seen;
        const platform::WindowHandle window =
            makeWindow([&seen](platform::WindowHandle, std::uint32_t message, std::uintptr_t, std::intptr_t) {
                seen.push_back(message);
                return std::intptr_t{0};
            });
        // Set again for each case, so that no case depends on what handling the previous message
        // left here.
        computerMoveActive = 1;
        platform::postMessage(window, c.message, c.wParam);
        EXPECT_EQ(takeComputerRunInput(window), c.expected) << c.what;
        bool reached = false;
        // Only the posted message is looked for, because making the window can bring the procedure
        // other messages as well.
        for (std::uint32_t message : seen)
            reached = reached || message == c.message;
        EXPECT_EQ(reached, c.reachesWindow) << c.what;
        // The first call used up the one posted message, so a second call finds nothing to report.
        EXPECT_EQ(takeComputerRunInput(window), RunInput::None) << c.what;
        // The procedure holds `seen`: the window goes before it does.
        platform::destroyWindow(window);
        // Without this, TearDown would destroy the same window a second time.
        windows.pop_back();
    }
}

TEST_F(ComputerRunInputTest, DiscardingDropsAtMostTheLimit)
{
    const platform::WindowHandle window = makeWindow();
    for (int i = 0; i < 5; ++i)
        platform::postMessage(window, platform::WM_LBUTTONDOWN);
    // Five clicks are waiting: a limit of 3 leaves 2, and a limit of 100, more than are left,
    // empties the queue.
    discardComputerRunInput(window, 3);
    EXPECT_EQ(platform::pendingMessageCount(), 2);
    discardComputerRunInput(window, 100);
    EXPECT_EQ(platform::pendingMessageCount(), 0);
}

TEST_F(ComputerRunInputTest, DiscardKeepsPostedRequests)
{
    const platform::WindowHandle window = makeWindow();
    // Input and other messages alternate, so dropping the key and the right click must skip over
    // 1025 instead of stopping there.
    for (std::uint32_t message : {platform::WM_KEYDOWN, 1025u, platform::WM_RBUTTONDOWN, platform::WM_DESTROY})
        platform::postMessage(window, message);
    discardComputerRunInput(window, 100);
    platform::Message m;
    // PM_REMOVE takes each message out, so the peeks also prove the order: 1025, then WM_DESTROY,
    // then nothing.
    ASSERT_TRUE(platform::peekMessage(m, window, 0, 0, platform::PM_REMOVE));
    EXPECT_EQ(m.message, 1025u);
    ASSERT_TRUE(platform::peekMessage(m, window, 0, 0, platform::PM_REMOVE));
    EXPECT_EQ(m.message, platform::WM_DESTROY);
    EXPECT_FALSE(platform::peekMessage(m, window, 0, 0, platform::PM_REMOVE));
}

}  // namespace
