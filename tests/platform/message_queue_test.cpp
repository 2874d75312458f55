// Tests of the message queue: order, filters, send and dispatch, nested loops and quit.
#include "platform/message_queue.h"

#include "platform/messages.h"
#include "platform/timers.h"
#include "platform/virtual_keys.h"
#include "platform_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace platform::testing {
namespace {

using MessageQueueTest = PlatformTest;

// Drives the queue from both ends: posted messages, sent messages and scripted input go in, and
// getMessage, peekMessage, dispatchMessage and runNestedLoop take them out, with checks on the
// order and on what stays behind. The queue is shared by the whole process, so the fixture empties
// it before and after each test. Scripted input waits apart until a look at the queue lets it
// arrive, which is why some tests peek for WM_APP + 1, a number none of them posts. Window
// procedures write into locals of the test, where their effects are checked after a dispatch.
TEST_F(MessageQueueTest, PostedMessagesComeFirstThenQuitThenInput)
{
    const WindowHandle w = makeWindow();
    appendScriptedInput(Message{w, WM_KEYDOWN, 'A', 0});
    Message arrived;
    peekMessage(arrived, w, WM_APP + 1, WM_APP + 1, PM_NOREMOVE);  // the scripted key arrives
    // The key is already in the queue when these three are posted, so the order expected below
    // comes from rank and not from age.
    postMessage(w, WM_USER + 1);
    postMessage(w, WM_USER + 2);
    postQuitMessage(3);

    Message m;
    std::vector<std::uint32_t> order;
    // getMessage returns false for WM_QUIT but still fills m, so the exit code 3 can be read after
    // the loop.
    while (getMessage(m))
        order.push_back(m.message);
    EXPECT_EQ(order, (std::vector<std::uint32_t>{WM_USER + 1, WM_USER + 2}));
    EXPECT_EQ(m.message, WM_QUIT);
    EXPECT_EQ(m.wParam, 3u);
    // Taking the quit uses it up, so the next call goes on to the waiting key.
    ASSERT_TRUE(getMessage(m));
    EXPECT_EQ(m.message, WM_KEYDOWN);
}

TEST_F(MessageQueueTest, UnderTheTestClock_AnEmptyWaitCallsTheIdleHookInsteadOfHanging)
{
    const WindowHandle w = makeWindow();
    setTestClock(true);
    int idle = 0;
    setTestIdleHook([&] {
        // On the first wait the hook posts, and getMessage returns that message. On the second it
        // posts nothing, so getMessage answers false and idle ends at 2.
        if (++idle == 1)
            postMessage(w, WM_USER + 5);  // the hook may still feed the loop
    });
    Message m;
    ASSERT_TRUE(getMessage(m));
    EXPECT_EQ(m.message, WM_USER + 5);
    EXPECT_FALSE(getMessage(m)) << "nothing more: the wait ends as a quit";
    EXPECT_EQ(idle, 2);
    // The hook refers to the local idle, so it has to be removed before the test returns.
    setTestIdleHook(nullptr);
    setTestClock(false);
}

TEST_F(MessageQueueTest, PeekWithoutRemoveLeavesTheMessage)
{
    const WindowHandle w = makeWindow();
    postMessage(w, WM_USER, 7, 9);
    Message m;
    // No window and a range of 0 to 0 mean no filter at all.
    ASSERT_TRUE(peekMessage(m, WindowHandle::none, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(m.message, WM_USER);
    EXPECT_EQ(pendingMessageCount(), 1);
    ASSERT_TRUE(peekMessage(m, WindowHandle::none, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.wParam, 7u);
    EXPECT_EQ(m.lParam, 9);
    EXPECT_FALSE(peekMessage(m, WindowHandle::none, 0, 0, PM_REMOVE));
}

TEST_F(MessageQueueTest, RangeAndWindowFiltersSkipOtherMessages)
{
    const WindowHandle a = makeWindow();
    const WindowHandle b = makeWindow();
    postMessage(a, WM_MOUSEMOVE);
    postMessage(b, WM_KEYDOWN, 'B');
    postMessage(a, WM_CHAR, 'x');
    postMessage(a, WM_USER);

    Message m;
    // The key range the game drains with (WM_KEYFIRST .. WM_KEYFIRST + 9) on window a only.
    ASSERT_TRUE(peekMessage(m, a, WM_KEYFIRST, WM_KEYFIRST + 9, PM_REMOVE));
    // The mouse move lies outside the key range and the WM_KEYDOWN belongs to b, so the third
    // message posted is the first match.
    EXPECT_EQ(m.message, WM_CHAR);
    EXPECT_FALSE(peekMessage(m, a, WM_KEYFIRST, WM_KEYFIRST + 9, PM_REMOVE));
    // "Is a WM_USER pending": an exact range.
    EXPECT_TRUE(peekMessage(m, a, WM_USER, WM_USER, PM_NOREMOVE));
    ASSERT_TRUE(peekMessage(m, b, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, WM_KEYDOWN);
    // Four were posted and two removed; the WM_MOUSEMOVE and the WM_USER of a are left.
    EXPECT_EQ(pendingMessageCount(), 2);
}

TEST_F(MessageQueueTest, SendCallsTheProcedureAtOnceAndReturnsItsResult)
{
    std::vector<std::uint32_t> seen;
    const WindowHandle w = makeWindow([&](WindowHandle, std::uint32_t msg, std::uintptr_t wp, std::intptr_t) {
        seen.push_back(msg);
        return static_cast<std::intptr_t>(wp * 2);
    });
    seen.clear();  // WM_CREATE
    postMessage(w, WM_USER + 1);
    // The result is 21 * 2 = 42, straight from the procedure. The message posted before it is not
    // delivered on the way and stays pending.
    EXPECT_EQ(sendMessage(w, WM_RBUTTONDOWN, 21), 42);
    EXPECT_EQ(seen, (std::vector<std::uint32_t>{WM_RBUTTONDOWN}));
    EXPECT_EQ(pendingMessageCount(), 1);
}

TEST_F(MessageQueueTest, UnknownOrDestroyedWindowsAreRefusedAndTheirMessagesDropped)
{
    int calls = 0;
    const WindowHandle w = makeWindow([&](WindowHandle, std::uint32_t msg, std::uintptr_t, std::intptr_t) {
        // Creating the window also calls the procedure, so only WM_USER is counted.
        if (msg == WM_USER)
            ++calls;
        return std::intptr_t{0};
    });
    EXPECT_FALSE(postMessage(static_cast<WindowHandle>(999), WM_USER));
    EXPECT_EQ(sendMessage(static_cast<WindowHandle>(999), WM_USER), 0);
    postMessage(w, WM_USER);
    destroyWindow(w);
    Message m;
    // The message outlives its window in the queue; it is dispatchMessage that drops it, with the
    // result 0.
    ASSERT_TRUE(peekMessage(m, WindowHandle::none, 0, 0, PM_REMOVE));
    EXPECT_EQ(dispatchMessage(m), 0);
    EXPECT_EQ(calls, 0);
}

TEST_F(MessageQueueTest, NestedLoopEndsOnUserMessageAndOuterLoopContinues)
{
    std::vector<std::string> log;
    int depth = 0;
    WindowHandle w{};
    w = makeWindow([&](WindowHandle, std::uint32_t msg, std::uintptr_t, std::intptr_t) {
        // Keeps system messages such as WM_CREATE out of the log, and keeps msg - WM_USER from
        // wrapping below zero.
        if (msg < WM_USER)
            return std::intptr_t{0};
        log.push_back(std::to_string(depth) + ":" + std::to_string(msg - WM_USER));
        if (msg == WM_USER + 1) {
            ++depth;
            // A modal loop inside a handler: it runs until a WM_USER wakes it.
            const LoopEnd end = runNestedLoop([](const Message& m) { return m.message == WM_USER; });
            --depth;
            log.push_back(end == LoopEnd::condition ? "nested ended" : "nested quit");
        }
        return std::intptr_t{0};
    });
    postMessage(w, WM_USER + 1);
    postMessage(w, WM_USER + 2);
    postMessage(w, WM_USER);
    postMessage(w, WM_USER + 3);
    postQuitMessage(0);

    // Without a condition the loop can end only by the quit.
    EXPECT_EQ(runNestedLoop(nullptr), LoopEnd::quit);
    // WM_USER + 1 starts the inner loop at depth 1, which dispatches + 2 and then WM_USER. The
    // waking message is itself dispatched ("1:0") before the inner loop returns, and + 3 is left
    // for the outer loop at depth 0.
    EXPECT_EQ(log, (std::vector<std::string>{"0:1", "1:2", "1:0", "nested ended", "0:3"}));
}

TEST_F(MessageQueueTest, QuitSeenInNestedLoopIsPostedAgainForTheOuterLoop)
{
    bool nestedSawQuit = false;
    const WindowHandle w = makeWindow([&](WindowHandle, std::uint32_t msg, std::uintptr_t, std::intptr_t) {
        if (msg == WM_USER + 1)
            nestedSawQuit = runNestedLoop([](const Message& m) { return m.message == WM_USER; }) == LoopEnd::quit;
        return std::intptr_t{0};
    });
    postMessage(w, WM_USER + 1);
    postQuitMessage(5);

    Message m;
    ASSERT_TRUE(getMessage(m));
    // The handler's inner loop finds no WM_USER, only the quit, and must put it back before it
    // returns.
    dispatchMessage(m);
    EXPECT_TRUE(nestedSawQuit);
    // The same quit arrives a second time with its exit code intact.
    EXPECT_FALSE(getMessage(m));
    EXPECT_EQ(m.wParam, 5u);
}

TEST_F(MessageQueueTest, UnreadMouseMovesMergeButNotAcrossAClick)
{
    const WindowHandle w = makeWindow();
    for (const Message& m : {Message{w, WM_MOUSEMOVE, 0, makeLParam(1, 1)}, Message{w, WM_MOUSEMOVE, 0, makeLParam(2, 2)},
                             Message{w, WM_LBUTTONDOWN, MK_LBUTTON, makeLParam(2, 2)},
                             Message{w, WM_MOUSEMOVE, 0, makeLParam(3, 3)}, Message{w, WM_MOUSEMOVE, 0, makeLParam(4, 5)}})
        appendScriptedInput(m);
    // Scripted input arrives one message at a time when the queue would wait; feed all of it.
    Message probe;
    // Five messages need five peeks; the range matches none of them, so nothing is taken out.
    for (int i = 0; i < 5; ++i)
        peekMessage(probe, w, WM_APP + 1, WM_APP + 1, PM_NOREMOVE);
    const std::vector<Message> got = drain();
    ASSERT_EQ(numbersOf(got), (std::vector<std::uint32_t>{WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_MOUSEMOVE}));
    // A merged move keeps the later position: (1,1) and (2,2) give 2, and (3,3) and (4,5) give
    // (4,5). The click between the pairs keeps them apart.
    EXPECT_EQ(signedLoWord(got[0].lParam), 2);
    EXPECT_EQ(signedLoWord(got[2].lParam), 4);
    EXPECT_EQ(signedHiWord(got[2].lParam), 5);
}

TEST_F(MessageQueueTest, ScriptedInputUpdatesAsyncStateOnArrivalAndKeyStateWhenTaken)
{
    const WindowHandle w = makeWindow();
    appendScriptedInput(Message{w, WM_LBUTTONDOWN, MK_LBUTTON, makeLParam(10, 10)});
    Message m;
    // Even a peek that removes nothing lets the press arrive, and arrival alone changes the async
    // state.
    ASSERT_TRUE(peekMessage(m, WindowHandle::none, 0, 0, PM_NOREMOVE));
    EXPECT_TRUE(isKeyDown(asyncKeyState(VK_LBUTTON)));
    EXPECT_FALSE(isKeyDown(keyState(VK_LBUTTON)));
    ASSERT_TRUE(peekMessage(m, WindowHandle::none, 0, 0, PM_REMOVE));
    EXPECT_TRUE(isKeyDown(keyState(VK_LBUTTON)));
}

// Objects torn down at exit (the map panels, dialogs) post their redraws while the globals go. The
// queue is first used after such an object is made, so it must not be gone before that object.
// In a fresh process, where this test is the first to use the queue.
TEST(MessageQueueDeathTest, PostingWhileTheGlobalsAreTornDown_EndsCleanly)
{
    // This style runs the test program again for the child, so the queue has not been used there
    // yet.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // std::exit runs the destructors of static objects, so the second 600 posts come after the
    // status has been chosen. A crash during them ends the child without code 0 and fails the
    // test.
    EXPECT_EXIT(
        {
            static const struct PostsWhenTornDown {
                ~PostsWhenTornDown()
                {
                    for (int i = 0; i < 600; ++i)
                        postMessage(WindowHandle::none, WM_USER + 2);
                }
            } poster;
            for (int i = 0; i < 600; ++i)
                postMessage(WindowHandle::none, WM_USER + 1);
            std::exit(pendingMessageCount() >= 600 ? 0 : 2);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace platform::testing
