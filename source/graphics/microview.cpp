// Incomplete: the mini-map's drawing lands with its own issue; each call logs its first use.
#include "graphics/microview.h"

#include "model/stand_in_calls.h"

void eraseMicroviewViewRect() { noteStandInCall("eraseMicroviewViewRect"); }
void drawMicroviewFrame() { noteStandInCall("drawMicroviewFrame"); }
void updateMicroviewAtHex(int, int, bool) { noteStandInCall("updateMicroviewAtHex"); }
