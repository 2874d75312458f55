// Incomplete: the unit panels' content arrives with the unit view panels; until then each is an
// empty box of its size in its corner that keeps its unit, so that the set keeps its order and
// places.
#include "dialogs/units/unit_view_panels.h"

#include "model/program_state.h"
#include "model/stand_in_calls.h"
#include "model/unit_table.h"
#include "panels/map_panel_manager.h"

namespace {

// The panels take the selected unit when given one without equipment.
CUnitType* unitOrSelected(CUnitType* unit)
{
    int slot = 0;
    return firstEquipmentSlot(unit, false, slot) ? unit : selectedUnit;
}

}  // namespace

MapPanelUnitViewNew::MapPanelUnitViewNew() : BaseDialog(mapPanelSettings(3))
{
    modal = false;
    showCloseBox = false;
}

void MapPanelUnitViewNew::buildPanels()
{
    noteStandInCall("MapPanelUnitViewNew::buildPanels");
    buildEmptyPanelRoot(*this, 200, 330);
}

void MapPanelUnitViewNew::setUnit(CUnitType* unit)
{
    CUnitType* shown = unitOrSelected(unit);
    if (shown == shownUnit)
        return;
    shownUnit = shown;
    dirty = true;
}

MapPanelUnitInfo::MapPanelUnitInfo() : BaseDialog(mapPanelSettings(5))
{
    modal = false;
    showCloseBox = false;
}

void MapPanelUnitInfo::buildPanels()
{
    noteStandInCall("MapPanelUnitInfo::buildPanels");
    buildEmptyPanelRoot(*this, 180, 70);
}

void MapPanelUnitInfo::setUnit(CUnitType* unit)
{
    if (unit == infoUnit)
        return;
    infoUnit = unit;
    dirty = true;
}

OldMapPanelUnitView::OldMapPanelUnitView() : BaseDialog(mapPanelSettings(2))
{
    modal = false;
    showCloseBox = false;
}

void OldMapPanelUnitView::buildPanels()
{
    noteStandInCall("OldMapPanelUnitView::buildPanels");
    buildEmptyPanelRoot(*this, 160, 110);
}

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
