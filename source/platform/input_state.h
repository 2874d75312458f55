// Key and mouse-button state as polled by game code, the program's cursor position and capture.
#pragma once

#include "platform/window_types.h"

#include <cstdint>

namespace platform {

// Bits of a key-state answer: 0x8000 while down; 0x0001 when the toggle key (Caps Lock and the
// like) is on. keyState answers as of the last input message taken from the queue (Shift and
// Ctrl "at press time"); asyncKeyState as of the newest input seen, after processing pending
// toolkit events, so a busy loop that polls it sees a button release.
std::int16_t keyState(int virtualKey);
std::int16_t asyncKeyState(int virtualKey);
inline bool isKeyDown(std::int16_t state) { return (state & 0x8000) != 0; }

// The cursor position in screen coordinates. It is kept by the layer from the mouse events it
// sees and from setCursorPos, because a real pointer warp is impossible on some displays
// (offscreen, Wayland); setCursorPos tries the real warp as well and never fails.
WindowPoint cursorPos();
void setCursorPos(WindowPoint screen);

// Conversions between a window's client coordinates and screen coordinates.
WindowPoint clientToScreen(WindowHandle window, WindowPoint client);
WindowPoint screenToClient(WindowHandle window, WindowPoint screen);

// Mouse capture: while set, mouse messages go to that window even outside it.
WindowHandle setCapture(WindowHandle window);  // returns the previous holder
void releaseCapture();
WindowHandle captureWindow();

// Forgets every pressed key and button (test set-up, and when the program loses the keyboard).
void resetInputState();

}  // namespace platform
