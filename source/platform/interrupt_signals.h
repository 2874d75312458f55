// SIGINT (Ctrl+C) and SIGTERM (logout, kill): the first one becomes a message to the program's
// window, so the program ends through its own close path; a second one ends the process at once.
#pragma once

#include "platform/window_types.h"

namespace platform {

// Catches SIGINT and SIGTERM for the process and tells SDL to leave both alone (its own handlers
// would turn them into quit events nothing reads). Called once, before SDL starts.
void catchInterruptSignals();

// The window that hears of a caught signal: WM_ENDSESSION with the signal number in wParam is
// posted to it from the message loop (also for a signal caught before it was named).
void setInterruptWindow(WindowHandle window);

// The signal caught so far, or 0.
int caughtInterruptSignal();

}  // namespace platform
