// Incomplete: the scenario editor's services and the exchange files' dialogs arrive with their own
// work; until then each logs its first use and says in the status line that it is not available yet.
#include "editor/editor_commands.h"

#include "base/game_host.h"
#include "editor/text_dialogs.h"
#include "model/stand_in_calls.h"

#include <string>
#include <string_view>

namespace {

void notAvailableYet(std::string_view what)
{
    noteStandInCall(what);
    if (gameHost().isMapScreenUp())
        gameHost().showStatusLine(2, std::string(what).append(": not available yet."));
}

}  // namespace

const char* modifyOperationName(ModifyOperation operation)
{
    switch (operation) {
    case ModifyOperation::Subtract: return "Subtract";
    case ModifyOperation::Set: return "Set";
    case ModifyOperation::Add: return "Add";
    case ModifyOperation::Randomize: return "Randomize";
    }
    return "";
}

void enterScenarioEditor() { noteStandInCall("enterScenarioEditor"); }
void editBriefingText(int which) { editScenarioText(which); }
void openMapBoundaryDialog() { notAvailableYet("openMapBoundaryDialog"); }
void randomizeMap() { notAvailableYet("randomizeMap"); }
void clearMap() { notAvailableYet("clearMap"); }
void modifyUnits(ModifyScope, ModifiedQuantity, ModifyOperation) { notAvailableYet("modifyUnits"); }
void randomizeUnitEquipment(ModifyScope) { notAvailableYet("randomizeUnitEquipment"); }
void renameUnits(ModifyScope) { notAvailableYet("renameUnits"); }
void renameFormation(bool) { notAvailableYet("renameFormation"); }
void recolorUnitIcons(ModifyScope) { notAvailableYet("recolorUnitIcons"); }
void redrawForceEditorScreen() { noteStandInCall("redrawForceEditorScreen"); }
bool orderOfBattleIsComplete(bool) { return standInAnswer("orderOfBattleIsComplete", 1) != 0; }
void copyUnitEquipment() { notAvailableYet("copyUnitEquipment"); }
void pasteUnitEquipment() { notAvailableYet("pasteUnitEquipment"); }
void saveExchangeFile(ExchangeFile) { notAvailableYet("saveExchangeFile"); }
void openExchangeFile(ExchangeFile) { notAvailableYet("openExchangeFile"); }
