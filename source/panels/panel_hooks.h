// The dialogs the panels open and the editors' parts of them. The panels stand below the dialogs
// and the editors and never include them: the program registers these at start-up
// (`registerPanelHooks`, app/program_startup.cpp; `registerEditorHandlers`,
// editor/editor_handlers.h) and a test registers them when it clicks its way into a dialog. A
// hook nobody registered does nothing and answers false, 0 or an empty text.
#pragma once

#include "mapview/interaction_modes.h"

#include <functional>
#include <string>
#include <string_view>

struct CUnitType;
struct FormationRecord;

enum class DialogOpening { Push, Show, Replace };

struct PanelHooks {
    // The unit dialog or the formation dialog, pushed on the dialog stack.
    std::function<void(CUnitType* unit)> openUnitDialog;
    std::function<void(FormationRecord* formation)> openFormationDialog;
    // The dialog of a class by its name with its construction flag; false when it has no screen.
    std::function<bool(std::string_view className, DialogOpening how, int flag)> openDialogByClass;
    // The planned combats list with the row of the hex marked, pushed.
    std::function<void(int column, int row)> openPlannedCombatsDialog;
    // The editors' (registered by them, editor/editor_handlers.h): the deployment mode box of the
    // classic control panel drawn, and a click on it (true when the click was the box's); the
    // deployment editor's hover help for a hex, the map editor's drawing tool (0 when none) and
    // its palette's hover texts.
    std::function<void()> drawInteractionModeBox;
    std::function<bool(bool rightButton)> clickInteractionModeButton;
    std::function<std::string(int column, int row, DeploymentCursor& cursor)> describeHexForDeployment;
    std::function<int()> mapEditorDrawTool;
    std::function<void(std::string& line1, std::string& line2)> mapEditorPaletteHoverTexts;
};

// The registered hooks; assign members to register, assign `PanelHooks{}` to drop them all.
PanelHooks& panelHooks();

// The panels' calls through the hooks, one per member.
namespace panel_hook {
void openUnitDialog(CUnitType* unit);
void openFormationDialog(FormationRecord* formation);
bool openDialogByClass(std::string_view className, DialogOpening how, int flag);
void openPlannedCombatsDialog(int column, int row);
void drawInteractionModeBox();
bool clickInteractionModeButton(bool rightButton);
std::string describeHexForDeployment(int column, int row, DeploymentCursor& cursor);
int mapEditorDrawTool();
void mapEditorPaletteHoverTexts(std::string& line1, std::string& line2);
}  // namespace panel_hook
