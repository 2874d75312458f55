// Incomplete: the hex stack dialog arrives with the unit panels; until then a double click that
// asks for it opens nothing.
#include "panels/hex_stack_dialog.h"

#include "model/stand_in_calls.h"

void openStackDialog(int, int) { noteStandInCall("openStackDialog"); }
