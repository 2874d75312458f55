// Time: the millisecond tick count, window timers, sleeping, and the clock tests can drive.
#pragma once

#include "platform/window_types.h"

#include <cstdint>
#include <functional>

namespace platform {

// Milliseconds since the program started on a monotonic clock (wraps after 49.7 days, as the
// game's 32-bit tick arithmetic expects); tickCount64 does not wrap.
std::uint32_t tickCount();
std::uint64_t tickCount64();

// Called for WM_TIMER of a timer that has one, in place of the window procedure.
using TimerCallback = std::function<void(WindowHandle window, std::uint32_t timerId, std::uint32_t time)>;

// Starts or restarts timer `id` of `window` with the given period (at least 10 ms). A due timer
// yields one WM_TIMER (wParam = id) when the queue is otherwise empty; it does not pile up.
// Returns the id, or 0 when the window is unknown. Timers repeat until killTimer.
std::uint32_t setTimer(WindowHandle window, std::uint32_t id, std::uint32_t periodMs,
                       TimerCallback callback = nullptr);
// Stops a timer and drops its pending WM_TIMER. False when there was no such timer.
bool killTimer(WindowHandle window, std::uint32_t id);
// Stops every timer of a window (used when the window is destroyed).
void killWindowTimers(WindowHandle window);

// Waits without processing messages. Under the test clock it only advances that clock.
void sleepMs(std::uint32_t ms);

// The test clock: while on, tickCount stands still until advanceTestClock moves it, and a
// getMessage that would wait for a timer jumps the clock to that timer instead of waiting.
void setTestClock(bool on, std::uint64_t startMs = 1000);
bool testClockOn();
void advanceTestClock(std::uint64_t ms);

}  // namespace platform
