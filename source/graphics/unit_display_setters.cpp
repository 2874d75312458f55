// Incomplete: the deployment editor's setters arrive with the deployment editor; until then each
// logs its first use and changes nothing.
#include "graphics/unit_display_setters.h"

#include "model/stand_in_calls.h"

void setPossessionDisplay(int) { noteStandInCall("setPossessionDisplay"); }
void setUnitIconKind(int) { noteStandInCall("setUnitIconKind"); }
void setUnitVisibility(int) { noteStandInCall("setUnitVisibility"); }
