// The message queue of the program's thread: posting, getting, peeking and dispatching messages.
#pragma once

#include "platform/window_types.h"

#include <cstdint>
#include <functional>

namespace platform {

struct Message {
    WindowHandle window = WindowHandle::none;  // none for thread messages such as WM_QUIT
    std::uint32_t message = 0;
    std::uintptr_t wParam = 0;
    std::intptr_t lParam = 0;
    std::uint32_t time = 0;      // tickCount() when the message was queued
    std::uint32_t character = 0; // for key presses: the Unicode character the key types (0: none)
};

// Messages are taken in this order, as the game's loops expect: posted messages, the quit
// request, input (keys, mouse, window changes), then WM_PAINT for a window with an invalid
// area, then WM_TIMER for a due timer. Mouse moves are merged while still the newest input.
// A filter of window none takes every window; a range of 0..0 takes every message.

// Waits for a message and removes it. Returns false when it is WM_QUIT (its exit code in wParam).
// While waiting the toolkit's events are processed, which only ever add to our queue.
bool getMessage(Message& out, WindowHandle window = WindowHandle::none,
                std::uint32_t first = 0, std::uint32_t last = 0);

// Looks for a message without waiting; with PM_REMOVE it is removed. Processes pending toolkit
// events first so that a polling loop sees new input.
bool peekMessage(Message& out, WindowHandle window, std::uint32_t first, std::uint32_t last,
                 std::uint32_t removeFlags);

// Queues a message at the end of the posted messages. Returns false for an unknown window.
bool postMessage(WindowHandle window, std::uint32_t message, std::uintptr_t wParam = 0,
                 std::intptr_t lParam = 0);

// Calls the window procedure at once and returns its result (0 for an unknown window).
std::intptr_t sendMessage(WindowHandle window, std::uint32_t message, std::uintptr_t wParam = 0,
                          std::intptr_t lParam = 0);

// Hands a message to its window procedure; WM_TIMER of a timer with a callback goes to the
// callback instead. Thread messages (window none) are not dispatched.
std::intptr_t dispatchMessage(const Message& message);

// For a key press that types a character, posts WM_CHAR (WM_SYSCHAR with Alt) with that
// character. Returns true when it posted one.
bool translateMessage(const Message& message);

// Asks the loop to end: the next getMessage that finds no posted message returns WM_QUIT.
void postQuitMessage(int exitCode);

// The default handling of a message: WM_CLOSE destroys the window, WM_SYSCOMMAND maximises,
// minimises or restores it, WM_PAINT validates it; everything else returns 0.
std::intptr_t defWindowProc(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                            std::intptr_t lParam);

enum class LoopEnd { condition, quit };

// A nested message loop: gets, translates and dispatches messages until `done` returns true for
// a message after its dispatch. A WM_QUIT ends the loop and is posted again for the outer loop.
LoopEnd runNestedLoop(const std::function<bool(const Message&)>& done);

// The number of messages waiting (posted and input), for diagnostics and tests.
int pendingMessageCount();

// Test support: messages handed out as input whenever the queue would otherwise wait. Each
// scripted message updates the key, button and cursor state as real input would.
void appendScriptedInput(const Message& message);
// Drops every queued, scripted and quit message (test set-up).
void clearMessageQueue();
// Test support: under the test clock, a loop that would wait with nothing queued and no timer to
// come calls the hook (a test fails there instead of hanging). When the hook posts nothing, the
// waiting getMessage answers as for a quit, so the loop ends. Null: no hook.
void setTestIdleHook(std::function<void()> hook);

}  // namespace platform
