// Incomplete: the routing by program state arrives with its own work; until then clicks in the
// map area reach the map.
#include "app/click_routing.h"

#include "graphics/map_redraws.h"
#include "model/stand_in_calls.h"

int lastClickButton = 0;

bool routeMouseClick(int button)
{
    noteStandInCall("routeMouseClick");
    lastClickButton = button;
    return clickMapAtCursor(button == 1) != 0;
}
