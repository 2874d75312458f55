// Tests of window timers and the tick count under the test clock.
#include "platform/timers.h"

#include "platform/messages.h"
#include "platform_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform::testing {
namespace {

using TimersTest = PlatformTest;

// Checks window timers, for the most part against a test clock that moves only on request, so due
// times are exact and no test has to wait. A test arms timers on a new window, moves the clock and
// looks at what the queue yields, either by taking one WM_TIMER or by draining and dispatching.
// The last test switches to the real clock instead.
bool timerWaiting(WindowHandle w, std::uint32_t& id)
{
    Message m;
    // The one-message range leaves other messages queued. Because the timer message is removed, a
    // second call at the same clock time tells whether another one is due.
    if (!peekMessage(m, w, WM_TIMER, WM_TIMER, PM_REMOVE))
        return false;
    id = static_cast<std::uint32_t>(m.wParam);
    return true;
}

TEST_F(TimersTest, TimerFiresOncePerPeriodAndDoesNotPileUp)
{
    const WindowHandle w = makeWindow();
    ASSERT_EQ(setTimer(w, 3, 500), 3u);
    std::uint32_t id = 0;
    // One millisecond short of the period, so the next single step tests the exact boundary.
    advanceTestClock(499);
    EXPECT_FALSE(timerWaiting(w, id));
    advanceTestClock(1);
    ASSERT_TRUE(timerWaiting(w, id));
    EXPECT_EQ(id, 3u);
    EXPECT_FALSE(timerWaiting(w, id));  // the next period starts when the message is taken
    advanceTestClock(5000);             // ten periods late: still one message
    EXPECT_TRUE(timerWaiting(w, id));
    EXPECT_FALSE(timerWaiting(w, id));
}

TEST_F(TimersTest, KilledTimerStopsAndOneShotPatternWorks)
{
    int fired = 0;
    WindowHandle w{};
    w = makeWindow([&](WindowHandle window, std::uint32_t msg, std::uintptr_t wParam, std::intptr_t) {
        if (msg == WM_TIMER && wParam == 3) {
            killTimer(window, 3);  // the delayed redraw: one shot
            ++fired;
        }
        return std::intptr_t{0};
    });
    setTimer(w, 3, 500);
    // Four periods pass but one message waits. Its handler kills the timer, so the second 2000 ms
    // must add nothing.
    advanceTestClock(2000);
    for (const Message& m : drain())
        dispatchMessage(m);
    advanceTestClock(2000);
    for (const Message& m : drain())
        dispatchMessage(m);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(killTimer(w, 3));
}

TEST_F(TimersTest, GetMessageMovesTheTestClockToTheNextTimer)
{
    const WindowHandle w = makeWindow();
    const std::uint64_t start = tickCount64();
    setTimer(w, 11, 250);
    // Armed second but due first: delivery has to follow the due time, 200 and then 250 ms.
    setTimer(w, 2, 200);
    Message m;
    // Nothing is posted, so getMessage moves the clock to the due time itself; the next call adds
    // just the remaining 50 ms.
    ASSERT_TRUE(getMessage(m));
    EXPECT_EQ(m.message, WM_TIMER);
    EXPECT_EQ(m.wParam, 2u);
    EXPECT_EQ(tickCount64() - start, 200u);
    ASSERT_TRUE(getMessage(m));
    EXPECT_EQ(m.wParam, 11u);
    EXPECT_EQ(tickCount64() - start, 250u);
}

TEST_F(TimersTest, TimersComeAfterPostedMessages)
{
    const WindowHandle w = makeWindow();
    setTimer(w, 1, 100);
    advanceTestClock(100);
    postMessage(w, WM_USER + 2);
    EXPECT_EQ(numbersOf(drain()), (std::vector<std::uint32_t>{WM_USER + 2, WM_TIMER}));
}

TEST_F(TimersTest, TimerWithCallbackBypassesTheWindowProcedure)
{
    std::vector<std::uint32_t> procTimers;
    std::vector<std::uint32_t> callbackTimers;
    const WindowHandle w = makeWindow([&](WindowHandle, std::uint32_t msg, std::uintptr_t wParam, std::intptr_t) {
        if (msg == WM_TIMER)
            procTimers.push_back(static_cast<std::uint32_t>(wParam));
        return std::intptr_t{0};
    });
    // The music watch: 2000 ms with its own callback.
    setTimer(w, 1, 2000, [&](WindowHandle, std::uint32_t id, std::uint32_t) { callbackTimers.push_back(id); });
    // Due together with timer 1 but without a callback, so this one goes to the window procedure.
    setTimer(w, 3, 2000);
    advanceTestClock(2000);
    for (const Message& m : drain())
        dispatchMessage(m);
    EXPECT_EQ(callbackTimers, (std::vector<std::uint32_t>{1}));
    EXPECT_EQ(procTimers, (std::vector<std::uint32_t>{3}));
}

TEST_F(TimersTest, ResettingATimerRestartsItsPeriod)
{
    const WindowHandle w = makeWindow();
    setTimer(w, 3, 500);
    advanceTestClock(400);
    setTimer(w, 3, 500);  // re-armed before it fired
    // This is 800 ms after the first arming but 400 after the second; the old period would have
    // ended by now.
    advanceTestClock(400);
    std::uint32_t id = 0;
    EXPECT_FALSE(timerWaiting(w, id));
    advanceTestClock(100);
    EXPECT_TRUE(timerWaiting(w, id));
}

TEST_F(TimersTest, TimersOfADestroyedWindowStop)
{
    const WindowHandle w = makeWindow();
    setTimer(w, 3, 100);
    destroyWindow(w);
    advanceTestClock(1000);
    EXPECT_TRUE(drain().empty());
    // A destroyed window takes no new timer: the result is 0 instead of the id.
    EXPECT_EQ(setTimer(w, 3, 100), 0u);
}

TEST_F(TimersTest, SleepAdvancesTheTestClock)
{
    const std::uint32_t before = tickCount();
    sleepMs(250);
    EXPECT_EQ(tickCount() - before, 250u);
}

TEST(TickCountTest, RealClockIsMonotonic)
{
    setTestClock(false);
    const std::uint64_t a = tickCount64();
    sleepMs(2);
    const std::uint64_t b = tickCount64();
    EXPECT_GE(b, a + 2);
}

}  // namespace
}  // namespace platform::testing
