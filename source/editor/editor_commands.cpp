// The scenario editor's services behind the menu commands.
//
// Incomplete: the force editor's modify and rename services and the exchange files' dialogs arrive
// with their own work; until then each logs its first use and says in the status line that it is
// not available yet.
#include "editor/editor_commands.h"

#include "base/game_host.h"
#include "editor/map_editor_clicks.h"
#include "editor/map_margins.h"
#include "editor/text_dialogs.h"
#include "engine/turn_state.h"
#include "engine/undo_snapshot.h"
#include "files/new_scenario.h"
#include "graphics/presentation.h"
#include "graphics/screen_layout.h"
#include "mapview/map_redraws.h"
#include "mapview/microview_drawing.h"
#include "model/hex_map.h"
#include "model/scenario_state.h"
#include "model/stand_in_calls.h"
#include "panels/terrain_palette.h"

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

// The command goes on to the editor's state (goToEditor), which remembers the state left.
void enterScenarioEditor()
{
    drawMode = kDrawPoint;
    paletteScroll = 0;
    currentTerrainItem = 0;
    scenarioVariables.riversAlongEdges = 0;
    newScenario(NewScenarioUse::Fresh);
    // Nothing before the new scenario is to come back by an undo.
    undoAvailable = 0;
}

void editBriefingText(int which) { editScenarioText(which); }
void openMapBoundaryDialog() { setMapBoundaries(); }

namespace {

// A whole-map command: its notice, the undo snapshot, the work, the redrawn map and its result.
void wholeMapCommand(const char* busyText, void (*work)(), const char* doneText)
{
    GameHost& host = gameHost();
    const bool mapUp = host.isMapScreenUp();
    if (mapUp)
        host.showStatusLine(2, busyText);
    saveUndoSnapshot();
    if (work != nullptr)
        work();
    drawMapView(kRedrawAll);
    if (screenLayout.screenLayoutReady != 0)
        redrawMicroviewViewRect();
    presentScreen(true, false);
    if (mapUp)
        host.showStatusLine(2, doneText);
}

}  // namespace

// Kept for the designer's habit: the map's content is left as it is.
void randomizeMap() { wholeMapCommand("Randomizing map. Please Wait", nullptr, "Map has been randomized."); }
void clearMap() { wholeMapCommand("Clearing map. Please Wait", resetMapGrid, "Map has been cleared."); }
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
