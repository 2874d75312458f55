// Incomplete: the unit panels' routing arrives with the classic unit box; until then nothing is
// drawn while the control panel is.
#include "panels/unit_panel_routing.h"

#include "model/stand_in_calls.h"

void refreshUnitPanelsForPanel() { noteStandInCall("refreshUnitPanelsForPanel"); }
