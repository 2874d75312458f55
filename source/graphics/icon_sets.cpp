// Incomplete: the view-mode switch arrives with the map views; until then the picture sets load
// their map pictures themselves.
#include "graphics/icon_sets.h"

#include "model/stand_in_calls.h"

void loadIconSet(int, bool) { noteStandInCall("loadIconSet"); }
