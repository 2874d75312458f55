// Incomplete: the group composition dialog arrives with the map-side panels; until then the menu
// item opens nothing.
#include "panels/stack_dialog.h"

#include "model/stand_in_calls.h"

void openStackDialog(int, int) { noteStandInCall("openStackDialog"); }
