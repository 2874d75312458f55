// Incomplete: the mini-map panel's picture arrives with the microview panels; until then it is an
// empty box of its size in its corner, so that the set keeps its order and places.
#include "panels/microview_panels.h"

#include "model/stand_in_calls.h"
#include "panels/map_panel_manager.h"

MapPanelMicroview::MapPanelMicroview(int column, int row, bool centrePending)
    : BaseDialog(mapPanelSettings(4)), centreColumn(column), centreRow(row), centrePending(centrePending)
{
    modal = false;
    showCloseBox = false;
}

void MapPanelMicroview::buildPanels()
{
    noteStandInCall("MapPanelMicroview::buildPanels");
    buildEmptyPanelRoot(*this, 170, 130);
}
