// The editors' part of what the map view and the panels do.
#include "editor/editor_handlers.h"

#include "editor/deployment_editor.h"
#include "editor/map_editor_clicks.h"
#include "editor/objective_editing.h"
#include "mapview/map_clicks.h"
#include "mapview/map_view_hooks.h"
#include "mapview/unit_context_menu.h"
#include "panels/panel_hooks.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include "model/unit_table.h"

namespace {

// The right click in the deployment editor and in move planning.
void runInteractionMode(int column, int row)
{
    switch (interactionMode) {
    case kModePlaceUnit:
        // A unit already standing here gets its menu instead.
        if (!placeSelectedUnit(column, row) && isUnitInTable(selectedUnit) && selectedUnit->column == column &&
            selectedUnit->row == row)
            showUnitContextMenu();
        break;
    case kModeRemoveUnit: removeUnitAtHex(column, row); break;
    case kModePlaceSupply: promptSupplyPointAt(column, row); break;
    case kModePlaceObjective: placeObjective(column, row, selectedFormation); break;
    case kModeObjectiveValue: setObjectiveValue(column, row); break;
    case kModeReentryPoint: placeReentryPoint(column, row); break;
    case kModeToggleOwnership: toggleHexOwnership(column, row); break;
    default:
        // A mode read from outside 0..6 does nothing.
        break;
    }
}

}  // namespace

void registerEditorHandlers()
{
    MapViewHooks& map = mapViewHooks();
    map.runInteractionMode = runInteractionMode;
    map.cycleInteractionMode = cycleInteractionMode;
    map.selectedFormationChanged = onSelectedFormationChanged;
    map.mapEditorHexClick = mapEditorHexClick;
    map.drawMapEditorToolButton = drawMapEditorToolButton;

    PanelHooks& panels = panelHooks();
    panels.drawInteractionModeBox = drawInteractionModeBox;
    panels.clickInteractionModeButton = clickInteractionModeButton;
    panels.describeHexForDeployment = [](int column, int row, DeploymentCursor& cursor) {
        return describeHexForDeployment(column, row, cursor);
    };
    panels.mapEditorDrawTool = mapEditorDrawTool;
    panels.mapEditorPaletteHoverTexts = mapEditorPaletteHoverTexts;
}
