// Time: the millisecond tick count, window timers, sleeping, and the clock tests can drive.
#include "platform/timers.h"

#include "platform/layer_internals.h"
#include "platform/messages.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

namespace platform {

namespace {

// The shortest period a timer keeps; shorter requests would only spin the loop.
constexpr std::uint32_t minimumTimerPeriodMs = 10;

struct Timer {
    WindowHandle window = WindowHandle::none;
    std::uint32_t id = 0;
    std::uint32_t periodMs = 0;
    std::uint64_t dueMs = 0;
    TimerCallback callback;
};

struct ClockState {
    bool testClock = false;
    std::uint64_t testNowMs = 0;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    std::vector<Timer> timers;
};

ClockState& clock()
{
    static ClockState state;
    return state;
}

std::vector<Timer>::iterator findTimer(WindowHandle window, std::uint32_t id)
{
    auto& timers = clock().timers;
    return std::find_if(timers.begin(), timers.end(),
                        [&](const Timer& t) { return t.window == window && t.id == id; });
}

}  // namespace

std::uint64_t tickCount64()
{
    const ClockState& c = clock();
    if (c.testClock)
        return c.testNowMs;
    const auto elapsed = std::chrono::steady_clock::now() - c.start;
    // Starts above zero so that "0 means never" in the game's own tick bookkeeping stays true.
    return 1000 + static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

std::uint32_t tickCount()
{
    return static_cast<std::uint32_t>(tickCount64());
}

std::uint32_t setTimer(WindowHandle window, std::uint32_t id, std::uint32_t periodMs, TimerCallback callback)
{
    if (window != WindowHandle::none && !internal::windowExists(window))
        return 0;
    const std::uint32_t period = std::max(periodMs, minimumTimerPeriodMs);
    auto it = findTimer(window, id);
    if (it == clock().timers.end()) {
        clock().timers.push_back(Timer{window, id, 0, 0, {}});
        it = std::prev(clock().timers.end());
    }
    it->periodMs = period;
    it->dueMs = tickCount64() + period;
    it->callback = std::move(callback);
    return id;
}

bool killTimer(WindowHandle window, std::uint32_t id)
{
    const auto it = findTimer(window, id);
    if (it == clock().timers.end())
        return false;
    clock().timers.erase(it);
    return true;
}

void killWindowTimers(WindowHandle window)
{
    auto& timers = clock().timers;
    timers.erase(std::remove_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.window == window; }),
                 timers.end());
}

void sleepMs(std::uint32_t ms)
{
    if (clock().testClock) {
        clock().testNowMs += ms;
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void setTestClock(bool on, std::uint64_t startMs)
{
    ClockState& c = clock();
    c.testClock = on;
    c.testNowMs = startMs;
    c.timers.clear();
}

bool testClockOn()
{
    return clock().testClock;
}

void advanceTestClock(std::uint64_t ms)
{
    clock().testNowMs += ms;
}

namespace internal {

bool timerMessage(WindowHandle filter, std::uint32_t first, std::uint32_t last, bool remove, Message& out)
{
    if (!messageInRange(WM_TIMER, first, last))
        return false;
    const std::uint64_t now = tickCount64();
    // The most overdue timer first, so a short period cannot starve a long one.
    auto& timers = clock().timers;
    auto best = timers.end();
    for (auto it = timers.begin(); it != timers.end(); ++it) {
        if (filter != WindowHandle::none && it->window != filter)
            continue;
        if (it->dueMs <= now && (best == timers.end() || it->dueMs < best->dueMs))
            best = it;
    }
    if (best == timers.end())
        return false;
    out = Message{best->window, WM_TIMER, best->id, 0, static_cast<std::uint32_t>(now), 0};
    // Timers do not pile up: one message per expiry however late it is taken, the next period
    // counted from now.
    if (remove)
        best->dueMs = now + best->periodMs;
    return true;
}

std::optional<std::uint64_t> nextTimerDue()
{
    std::optional<std::uint64_t> due;
    for (const Timer& t : clock().timers)
        if (!due || t.dueMs < *due)
            due = t.dueMs;
    return due;
}

TimerCallback timerCallback(WindowHandle window, std::uint32_t id)
{
    const auto it = findTimer(window, id);
    return it == clock().timers.end() ? TimerCallback{} : it->callback;
}

}  // namespace internal

}  // namespace platform
