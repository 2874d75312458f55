// Incomplete: the unit stack panel's content arrives with the unit panels; until then it is an
// empty box of its size in its corner, so that the set keeps its order and places.
#include "panels/unit_stack_panel.h"

#include "model/stand_in_calls.h"
#include "panels/map_panel_manager.h"

MapPanelStackPanel::MapPanelStackPanel() : BaseDialog(mapPanelSettings(3))
{
    modal = false;
    showCloseBox = false;
}

void MapPanelStackPanel::buildPanels()
{
    noteStandInCall("MapPanelStackPanel::buildPanels");
    buildEmptyPanelRoot(*this, 180, 300);
}

void MapPanelStackPanel::showUnit(CUnitType* unit)
{
    noteStandInCall("MapPanelStackPanel::showUnit");
    if (unit != shownUnit)
        dirty = true;
    shownUnit = unit;
}
