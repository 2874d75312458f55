// Incomplete: the button bar's tabs and buttons arrive with their own work; until then it is an
// empty box of its size in its corner, so that the set keeps its order and places.
#include "panels/button_bar.h"

#include "model/stand_in_calls.h"
#include "panels/map_panel_manager.h"

MapPanelButtons::MapPanelButtons() : BaseDialog(mapPanelSettings(3))
{
    modal = false;
    showCloseBox = false;
}

void MapPanelButtons::buildPanels()
{
    noteStandInCall("MapPanelButtons::buildPanels");
    buildEmptyPanelRoot(*this, 290, 215);
}

void openButtonsPanel()
{
    openMapPanel<MapPanelButtons>(mapPanelSlots.buttons, [] { return std::make_shared<MapPanelButtons>(); });
}

void closeButtonsPanel() { closeMapPanel(mapPanelSlots.buttons); }
