// Incomplete: the panel set arrives with its own work; until then the unit panel toggle only
// flips the mode.
#include "panels/map_panel_manager.h"

#include "model/stand_in_calls.h"

int groupCompositionMode = 0;

void toggleUnitViewPanel()
{
    noteStandInCall("toggleUnitViewPanel");
    groupCompositionMode = groupCompositionMode == 0 ? 1 : 0;
}
