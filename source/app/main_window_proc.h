// The main window's message loop and window procedure: the fixed order in which a message is
// offered to the automated-run check, the tooltip, the open dialogs, the screen copy and the main
// handlers; the private messages; and the input-only discard used before nested loops.
#pragma once

#include "graphics/screen_layout.h"
#include "platform/window_types.h"

#include <cstdint>

// Set until the start-up has handled the command-line file: size and activation are ignored.
extern bool startingUp;
// False between the start and the end of a size or move by the frame: no painting meanwhile.
extern bool sizeMoveIdle;
// The program's record that the mouse cursor is visible; while false keys and moves are ignored.
extern bool cursorShown;
// A nested message loop runs; a real size change clears it, which ends those loops.
extern bool nestedLoopActive;
// The last mouse position in client coordinates (x 9999: none known yet).
extern LayoutPoint cursorPos;
extern LayoutPoint lastTooltipPos;
// A drag of the map view is under way; losing the activation ends it.
extern bool mapDragActive;
// The state before the entry screen was shown.
extern int previousProgramState;

std::intptr_t mainWindowProc(platform::WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                             std::intptr_t lParam);

// Gets, translates and dispatches messages until WM_QUIT.
void runMessageLoop();

// Drops the keyboard and mouse input waiting for the main window and the wake messages (WM_USER)
// that would end the next nested loop at once, keeping every other posted request (game ended,
// entry screen, destroy); then marks a nested loop active. Called before a nested loop starts and
// wherever queued input must not act later.
void flushUserMessages();

// Message 1031: the entry screen.
void showEntryScreen();
