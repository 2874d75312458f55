// Incomplete: the mini-map arrives with its own work; until then it does not follow the mouse.
#include "graphics/classic_microview.h"

#include "model/stand_in_calls.h"

void followCursorWithMicroview(LayoutPoint) { noteStandInCall("followCursorWithMicroview"); }
void moveClassicMicroview(int) { noteStandInCall("moveClassicMicroview"); }
