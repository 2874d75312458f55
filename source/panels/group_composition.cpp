// Incomplete: the group composition grid and the stack reorder arrive with the unit stack panel;
// until then a drop changes nothing.
#include "panels/group_composition.h"

#include "model/stand_in_calls.h"

void reorderHexStack(int, int, int, int, bool) { noteStandInCall("reorderHexStack"); }
