// Incomplete: the control panel arrives with the map-side panels; until then nothing is redrawn
// or drawn.
#include "panels/control_panel.h"

#include "graphics/map_redraws.h"
#include "model/stand_in_calls.h"

void refreshControlPanel(bool) { noteStandInCall("refreshControlPanel"); }

// Without the panel's buttons every click goes to the map area. A left click there selects but is
// not taken: the press stays free to become a drag of the map.
bool mainAreaClick(int button)
{
    noteStandInCall("mainAreaClick");
    const bool taken = clickMapAtCursor(button == 1) != 0;
    return button == 1 && taken;
}
void drawClassicControlPanel() { noteStandInCall("drawClassicControlPanel"); }
