// Incomplete: the control panel arrives with the map-side panels; until then nothing is redrawn
// or drawn.
#include "panels/control_panel.h"

#include "model/stand_in_calls.h"

void refreshControlPanel(bool) { noteStandInCall("refreshControlPanel"); }
void drawClassicControlPanel() { noteStandInCall("drawClassicControlPanel"); }
