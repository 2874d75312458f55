// Routing a shown unit to the unit panels and the classic boxes.
#include "panels/unit_panel_routing.h"

#include "panels/unit_view_panels.h"
#include "combat/battle_table.h"
#include "mapview/map_redraws.h"
#include "mapview/microview_drawing.h"
#include "graphics/presentation.h"
#include "graphics/screen_layout.h"
#include "model/program_state.h"
#include "model/unit_table.h"
#include "panels/classic_turn_box.h"
#include "panels/classic_unit_box.h"
#include "panels/map_panel_manager.h"
#include "panels/unit_stack_panel.h"

namespace {

bool classicScreen()
{
    return screenLayout.frameworkPanelsOn == 0;
}

bool layoutReady()
{
    return screenLayout.screenLayoutReady != 0;
}

// The framework panels in their fixed order; `repaintAfterOldView` repaints the panels right after
// the older view took the unit.
void showInFrameworkPanels(CUnitType* unit, bool repaintAfterOldView)
{
    if (auto old = visibleMapPanel<OldMapPanelUnitView>()) {
        old->setUnit(unit);
        if (old->dirty)
            old->RefreshDialog(true);
        if (repaintAfterOldView)
            repaintAllPanels();
    }
    if (auto view = visibleMapPanel<MapPanelUnitViewNew>()) {
        view->setUnit(unit);
        if (view->dirty)
            view->RefreshDialog(true);
    }
    if (auto stack = visibleMapPanel<MapPanelStackPanel>()) {
        stack->showUnit(unit);
        if (stack->dirty)
            stack->refresh(true);
    }
}

void refreshSelected(bool presentBox)
{
    const BattleStartRoundsKept planned;
    showInFrameworkPanels(selectedUnit, false);
    if (classicScreen()) {
        drawClassicUnitBox(selectedUnit, presentBox);
        if (programState == kStateMovePlanning && layoutReady())
            refreshMicroview();
    }
    if (layoutReady())
        updateTurnBox(selectedUnit);
}

}  // namespace

void refreshSelectedUnitPanels()
{
    refreshSelected(true);
    repaintAllPanels();
}

void refreshUnitPanelsForPanel()
{
    refreshSelected(false);
    repaintAllPanels();
}

void showUnitInPanels(CUnitType* unit)
{
    const BattleStartRoundsKept planned;
    showInFrameworkPanels(unit, true);
    if (classicScreen())
        drawClassicUnitBox(unit, false);
    if (layoutReady())
        updateTurnBox(unit);
}

void updateUnitPanels(CUnitType* unit)
{
    const BattleStartRoundsKept planned;
    showInFrameworkPanels(unit, false);
    if (classicScreen())
        drawClassicUnitBox(isValidUnit(unit) && unitHasEquipment(unit) ? unit : selectedUnit, true);
    if (layoutReady())
        updateTurnBox(unit);
    displayedUnit = unit;
    // The framework panels have each shown their own rectangle; the classic boxes were drawn
    // beneath the dialogs, which go over them again in the next frame.
    if (classicScreen())
        repaintAllPanels();
}

void markUnitPanelsDirty()
{
    if (auto old = visibleMapPanel<OldMapPanelUnitView>())
        old->dirty = true;
    if (auto view = visibleMapPanel<MapPanelUnitViewNew>())
        view->dirty = true;
}

void switchUnitPanelDisplay()
{
    toggleUnitViewPanel();
    redrawMap();
    if (auto view = visibleMapPanel<MapPanelUnitViewNew>())
        view->RefreshDialog(true);
    if (auto stack = visibleMapPanel<MapPanelStackPanel>())
        stack->refresh(true);
}
