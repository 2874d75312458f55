// What the map view asks of the layers above it: the panels that show the selected unit, the
// dialogs its menus open, the hover texts of the states it stands under, and the editors' part of
// a click on the map. The map view stands below the toolkit, the panels, the dialogs and the
// editors and never includes them: the program registers these at start-up
// (`registerMapViewHooks`, app/program_startup.cpp; the editors fill in theirs through
// `registerEditorHandlers`, editor/editor_handlers.h) and a test registers them when it
// looks at what they do. A hook nobody registered does nothing and answers 0 or null.
#pragma once

#include <functional>
#include <string>

namespace platform {
class Cursor;
}
struct CUnitType;
struct FormationRecord;

struct MapViewHooks {
    // The unit panels (panels/unit_panel_routing.h) and the map-side panels.
    std::function<void(CUnitType* unit)> updateUnitPanels;
    std::function<void(CUnitType* unit)> showUnitInPanels;
    std::function<void()> refreshSelectedUnitPanels;
    std::function<void()> flagMapSidePanelsForRedraw;
    std::function<void(bool force)> refreshControlPanel;
    // The unit menu's reports and the stack's group composition.
    std::function<void(CUnitType* unit)> openUnitDialog;
    std::function<void(FormationRecord* formation)> openFormationDialog;
    std::function<void(int column, int row)> openStackDialog;
    // The two status texts and the cursor for the mouse in the current program state; null keeps
    // the cursor shown.
    std::function<const platform::Cursor*(std::string& first, std::string& second)> describeHover;
    // The editors: the right click's interaction mode (deployment editor, move planning), the
    // mode stepped by a left click on an empty hex, the selected formation changed, a click in the
    // map editor (its result), the map editor's tool button on the classic control panel.
    std::function<void(int column, int row)> runInteractionMode;
    std::function<void(bool previous)> cycleInteractionMode;
    std::function<void(int oldForce, const FormationRecord* oldFormation, const FormationRecord* newFormation)>
        selectedFormationChanged;
    std::function<int(int column, int row, bool rightButton)> mapEditorHexClick;
    std::function<void(int x, int y)> drawMapEditorToolButton;
};

// The registered hooks; assign members to register, assign `MapViewHooks{}` to drop them all.
MapViewHooks& mapViewHooks();

// The map view's calls through the hooks, one per member.
namespace map_view_hook {
void updateUnitPanels(CUnitType* unit);
void showUnitInPanels(CUnitType* unit);
void refreshSelectedUnitPanels();
void flagMapSidePanelsForRedraw();
void refreshControlPanel(bool force);
void openUnitDialog(CUnitType* unit);
void openFormationDialog(FormationRecord* formation);
void openStackDialog(int column, int row);
const platform::Cursor* describeHover(std::string& first, std::string& second);
void runInteractionMode(int column, int row);
void cycleInteractionMode(bool previous);
void selectedFormationChanged(int oldForce, const FormationRecord* oldFormation, const FormationRecord* newFormation);
int mapEditorHexClick(int column, int row, bool rightButton);
void drawMapEditorToolButton(int x, int y);
}  // namespace map_view_hook
