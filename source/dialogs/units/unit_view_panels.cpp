// Incomplete: the unit view panels arrive with their own work; until then the unit panel switch
// changes nothing.
#include "dialogs/units/unit_view_panels.h"

#include "model/stand_in_calls.h"

void toggleUnitViewPanel() { noteStandInCall("toggleUnitViewPanel"); }
