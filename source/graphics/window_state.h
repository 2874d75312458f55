// The main window's input state the shell keeps and the layers below it read: the mouse position,
// the nested loops, the click being routed, the classic text box; and the input helpers that move
// the pointer and drop queued input.
#pragma once

#include "graphics/screen_layout.h"
#include "platform/window_types.h"

#include <cstdint>

// The button of the click being routed: 0 left, 1 right. Set by the shell's click routing.
extern int lastClickButton;
// A nested message loop runs; a real size change clears it, which ends those loops.
extern bool nestedLoopActive;
// The last mouse position in client coordinates (x 9999: none known yet).
extern LayoutPoint cursorPos;
// Set while the classic text box is being opened.
extern std::uint8_t popupBoxOpen;

// Drops up to `limit` keyboard and mouse messages waiting for `window`; posted requests (game
// ended, entry screen, destroy) stay. The number dropped.
int discardQueuedInput(platform::WindowHandle window, int limit);
// Drops the keyboard and mouse input waiting for the main window and the wake messages (WM_USER)
// that would end the next nested loop at once, keeping every other posted request (game ended,
// entry screen, destroy); then marks a nested loop active. Called before a nested loop starts and
// wherever queued input must not act later.
void flushUserMessages();
// Puts the mouse pointer on a client point of the main window and posts the mouse move the
// window would have seen, so the hover state follows.
void warpCursor(int x, int y);
