// Where a unit is shown after a selection or a hover: every visible map-side unit panel (the older
// unit view, the unit view, the stack panel, the unit and turn information), or in the classic
// screen the drawn unit and turn boxes.
#pragma once

#include "model/unit_record.h"
#include "ui/base_dialog.h"
#include "ui/dialog_stack.h"

#include <memory>

// The open map-side panel of a class, or null; and the same only while it is visible.
template <typename Panel>
std::shared_ptr<Panel> openMapPanel()
{
    for (const std::shared_ptr<BaseDialog>& dialog : dialogStack())
        if (auto panel = std::dynamic_pointer_cast<Panel>(dialog))
            return panel;
    return nullptr;
}
template <typename Panel>
std::shared_ptr<Panel> visibleMapPanel()
{
    std::shared_ptr<Panel> panel = openMapPanel<Panel>();
    return panel != nullptr && panel->visible ? panel : nullptr;
}

// The selected unit in the unit panels (classic: the unit box presented, then the turn box).
void refreshSelectedUnitPanels();
// The unit in the unit panels; the classic unit box is drawn but not presented.
void showUnitInPanels(CUnitType* unit);
// The unit in the unit panels (classic: a unit without equipment shows the selected unit), and
// remembered as the displayed unit.
void updateUnitPanels(CUnitType* unit);
// As refreshSelectedUnitPanels while the control panel draws: the unit box is not presented.
void refreshUnitPanelsForPanel();
// The two unit views redraw at their next refresh.
void markUnitPanelsDirty();
// The right click of a unit panel: the unit view and the stack panel change places.
void switchUnitPanelDisplay();
