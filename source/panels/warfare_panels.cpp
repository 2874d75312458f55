// Incomplete: the air war table arrives with the warfare panel; until then it is an empty box of
// its size in its corner, so that the set keeps its order and places.
#include "panels/warfare_panels.h"

#include "model/stand_in_calls.h"
#include "panels/map_panel_manager.h"

MapPanelWarfare::MapPanelWarfare() : BaseDialog(mapPanelSettings(3))
{
    modal = false;
    showCloseBox = false;
}

void MapPanelWarfare::buildPanels()
{
    noteStandInCall("MapPanelWarfare::buildPanels");
    buildEmptyPanelRoot(*this, 200, 90);
}
