// The main window's messages while the computer player moves: what its interrupt poll is told,
// and which messages the shell handles for it in the meantime.
#pragma once

#include "base/game_host.h"
#include "graphics/window_state.h"
#include "platform/window_types.h"

// Takes the next message waiting for `mainWindow`. A left button press is returned to the poll
// undispatched; the window closing is dispatched (so the program still ends) and reported; other
// mouse messages are dropped; a game-changing menu command is refused; everything else is
// translated and dispatched. RunInput::None when nothing is waiting.
RunInput takeComputerRunInput(platform::WindowHandle mainWindow);
// Drops up to `limit` input messages waiting for the main window (stale clicks after the sides
// dialog).
void discardComputerRunInput(platform::WindowHandle mainWindow, int limit);
