// A click no dialog took, handed to the handler of the program state; a click also interrupts the
// computer player.
#pragma once

#include "graphics/window_state.h"

// True when the click was consumed (also when ignored because the cursor is hidden), false when
// no handler took it.
bool routeMouseClick(int button);
