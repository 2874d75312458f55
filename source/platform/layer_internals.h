// Links between the parts of the platform layer itself; game code never includes this.
#pragma once

#include "platform/message_queue.h"
#include "platform/timers.h"
#include "platform/window_types.h"

#include <cstdint>
#include <optional>

namespace platform::internal {

// message_queue.cpp: input from the toolkit (or a script) joins the queue here.
void queueInput(const Message& message);
bool messageInRange(std::uint32_t message, std::uint32_t first, std::uint32_t last);

// main_window.cpp: the window table.
bool windowExists(WindowHandle window);
// Calls the window's procedure (defWindowProc when it has none); found is false for no window.
std::intptr_t callWindowProc(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                             std::intptr_t lParam, bool& found);
// A WM_PAINT for a window (matching the filter) with an invalid area.
bool paintMessage(WindowHandle filter, Message& out);
// Work the layer does each time the queue is about to wait (menu bars brought up to date).
void beforeWait();

// timers.cpp
bool timerMessage(WindowHandle filter, std::uint32_t first, std::uint32_t last, bool remove,
                  Message& out);
std::optional<std::uint64_t> nextTimerDue();
// The callback of a timer, or an empty function.
TimerCallback timerCallback(WindowHandle window, std::uint32_t id);

// input_state.cpp
void inputArrived(const Message& message);  // async key table and buttons
void inputTaken(const Message& message);    // key table as of the queue
void trackCursor(WindowPoint screen);       // a real pointer position seen by the toolkit
std::uint32_t mouseKeyFlags();              // MK_* for the current async state
// Brings Shift, Ctrl and Alt in the async table in line with what an input event reports as
// held (a modifier pressed while another program had the keyboard is otherwise never seen).
// skipKey is the modifier the event itself presses or releases, left to its own message.
void syncModifiers(bool shift, bool control, bool alt, int skipKey);

}  // namespace platform::internal
