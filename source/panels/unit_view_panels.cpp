// Opening and closing the three unit panels beside the map.
#include "panels/unit_view_panels.h"

#include "model/program_state.h"
#include "panels/map_panel_manager.h"

// Opens and closes three panels, each through its own slot in mapPanelSlots. An opener hands
// openMapPanel the slot and a function that makes the panel; two of them add a step that gives it
// the selected unit. Closing uses the same slot, so the pairs must stay matched.
void openUnitViewPanel()
{
    openMapPanel<MapPanelUnitViewNew>(
        mapPanelSlots.unitViewNew, [] { return std::make_shared<MapPanelUnitViewNew>(); },
        [](MapPanelUnitViewNew& panel) { panel.setUnit(selectedUnit); });
}

void closeUnitViewPanel() { closeMapPanel(mapPanelSlots.unitViewNew); }

void openUnitInfoPanel()
{
    openMapPanel<MapPanelUnitInfo>(
        mapPanelSlots.unitInfo, [] { return std::make_shared<MapPanelUnitInfo>(); },
        [](MapPanelUnitInfo& panel) { panel.setUnit(selectedUnit); });
}

void closeUnitInfoPanel() { closeMapPanel(mapPanelSlots.unitInfo); }

void openOldUnitViewPanel()
{
    openMapPanel<OldMapPanelUnitView>(mapPanelSlots.oldUnitView, [] { return std::make_shared<OldMapPanelUnitView>(); });
}

void closeOldUnitViewPanel() { closeMapPanel(mapPanelSlots.oldUnitView); }
