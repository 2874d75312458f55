// Incomplete: the unit view panels arrive with their own work; until then each is an empty panel
// of its size in its corner that keeps the unit it is given.
#include "dialogs/units/unit_view_panels.h"

#include "model/program_state.h"
#include "model/stand_in_calls.h"
#include "model/unit_table.h"
#include "ui/stack_panels.h"

namespace {

DialogSettings panelSettings(int corner)
{
    DialogSettings s;
    s.restorePointerOnClose = false;
    s.pointerTargetId = 2012;
    s.placementMode = corner;
    return s;
}

void buildEmptyPanel(BaseDialog& panel, const char* name, int width, int height)
{
    if (panel.root != nullptr)
        return;
    panel.root = std::make_shared<DialogStackPanel>(false, 0, -1, -1, -1, -1, 4, name);
    auto* box = panel.root->addChildPanel(new BaseComponent("standIn"));
    box->setPreferredSize(width, height);
}

// Stores a changed unit and marks the panel; true when it changed.
bool takeUnit(BaseDialog& panel, CUnitType*& held, CUnitType* unit)
{
    if (unit == held)
        return false;
    held = unit;
    panel.dirty = true;
    return true;
}

}  // namespace

MapPanelUnitViewNew::MapPanelUnitViewNew() : BaseDialog(panelSettings(3))
{
    modal = false;
    showCloseBox = false;
}

void MapPanelUnitViewNew::buildPanels()
{
    noteStandInCall("MapPanelUnitViewNew::buildPanels");
    buildEmptyPanel(*this, "MapPanelUnitViewNew", 160, 180);
}

void MapPanelUnitViewNew::setUnit(CUnitType* unit)
{
    if (!isUnitInTable(unit) || !unitHasEquipment(unit))
        unit = selectedUnit;
    if (takeUnit(*this, shownUnit, unit))
        RefreshDialog(true);
}

OldMapPanelUnitView::OldMapPanelUnitView() : BaseDialog(panelSettings(2))
{
    modal = false;
    showCloseBox = false;
}

void OldMapPanelUnitView::buildPanels()
{
    noteStandInCall("OldMapPanelUnitView::buildPanels");
    buildEmptyPanel(*this, "UnitViewDialog", 160, 110);
}

MapPanelUnitInfo::MapPanelUnitInfo() : BaseDialog(panelSettings(5))
{
    modal = false;
    showCloseBox = false;
}

void MapPanelUnitInfo::buildPanels()
{
    noteStandInCall("MapPanelUnitInfo::buildPanels");
    buildEmptyPanel(*this, "UnitInfoDialog", 160, 38);
}

void MapPanelUnitInfo::setUnit(CUnitType* unit)
{
    takeUnit(*this, infoUnit, unit);
}

