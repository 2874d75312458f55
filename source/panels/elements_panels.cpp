// Incomplete: the elements panels' buttons arrive with their own work; until then each is an
// empty box of its size in its corner, so that the set keeps its order and places.
#include "panels/elements_panels.h"

#include "model/stand_in_calls.h"
#include "panels/map_panel_manager.h"

MapPanelButtonsElementsMain::MapPanelButtonsElementsMain() : BaseDialog(mapPanelSettings(2))
{
    modal = false;
    showCloseBox = false;
}

void MapPanelButtonsElementsMain::buildPanels()
{
    noteStandInCall("MapPanelButtonsElementsMain::buildPanels");
    buildEmptyPanelRoot(*this, 100, 50);
}

MapPanelButtonsElements::MapPanelButtonsElements() : BaseDialog(mapPanelSettings(2))
{
    modal = false;
    showCloseBox = false;
}

void MapPanelButtonsElements::buildPanels()
{
    noteStandInCall("MapPanelButtonsElements::buildPanels");
    buildEmptyPanelRoot(*this, 350, 50);
}

void MapPanelButtonsElements::buildButtons() { noteStandInCall("MapPanelButtonsElements::buildButtons"); }
