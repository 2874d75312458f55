// The main window's message loop and window procedure: the fixed order in which a message is
// offered to the automated-run check, the tooltip, the open dialogs, the screen copy and the main
// handlers; the private messages; and the input-only discard used before nested loops.
#pragma once

#include "graphics/screen_layout.h"
#include "graphics/window_state.h"
#include "platform/window_types.h"

#include <cstdint>

// Set until the start-up has handled the command-line file: size and activation are ignored.
extern bool startingUp;
// False between the start and the end of a size or move by the frame: no painting meanwhile.
extern bool sizeMoveIdle;
// The program's record that the mouse cursor is visible; while false keys and moves are ignored.
extern bool cursorShown;
extern LayoutPoint lastTooltipPos;
// A drag of the map view is under way; losing the activation ends it.
extern bool mapDragActive;
// The state before the entry screen was shown.
extern int previousProgramState;

std::intptr_t mainWindowProc(platform::WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                             std::intptr_t lParam);

// The game is in play with a map frame drawn; the frame is copied to the window if it is not yet.
bool firstMapFrameShown();
// Gets, translates and dispatches messages until WM_QUIT. With ZARVONNE_EXIT_AT_FIRST_FRAME set
// (not "0") the window procedure posts that quit once firstMapFrameShown(), so a benchmark can
// time the start-up from outside.
void runMessageLoop();


// Message 1031: the entry screen.
void showEntryScreen();
