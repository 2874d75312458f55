// The dialogs the panels open. The panels stand below the dialogs and never include them: the
// program registers these at start-up (`registerPanelHooks`, app/program_startup.cpp) and a test
// registers them when it clicks its way into a dialog. A hook nobody registered opens nothing
// and answers false.
#pragma once

#include <functional>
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
};

// The registered hooks; assign members to register, assign `PanelHooks{}` to drop them all.
PanelHooks& panelHooks();

// The panels' calls through the hooks, one per member.
namespace panel_hook {
void openUnitDialog(CUnitType* unit);
void openFormationDialog(FormationRecord* formation);
bool openDialogByClass(std::string_view className, DialogOpening how, int flag);
void openPlannedCombatsDialog(int column, int row);
}  // namespace panel_hook
