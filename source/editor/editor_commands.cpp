// The scenario editor's services behind the menu commands.
#include "editor/editor_commands.h"

#include "base/game_host.h"
#include "editor/force_editor.h"
#include "editor/map_editor_clicks.h"
#include "engine/formation_navigation.h"
#include "engine/unit_table_edits.h"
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
#include "model/map_extent.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "panels/terrain_palette.h"
#include "ui/alert_dialog.h"

#include <algorithm>
#include <iterator>

#include <string>
#include <string_view>
#include <utility>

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

namespace {

// The map cleared as far as anything was written; the undo's watch is told of the whole write first.
void clearWrittenMap()
{
    const int columns = std::clamp(usedMapExtent().columns, 0, kMapSize);
    announceWholeTableWrite(terrainGrid, sizeof(TerrainTile) * static_cast<std::size_t>(hexIndex(columns, 0)));
    announceWholeTableWrite(hexUnitHead, sizeof hexUnitHead);
    resetMapGrid();
}

}  // namespace

// Kept for the designer's habit: the map's content is left as it is.
void randomizeMap() { wholeMapCommand("Randomizing map. Please Wait", nullptr, "Map has been randomized."); }
void clearMap() { wholeMapCommand("Clearing map. Please Wait", clearWrittenMap, "Map has been cleared."); }
void redrawForceEditorScreen() { refreshOobEditor(); }

namespace {
std::function<bool()> scenarioOffer;
}  // namespace

void setOrderOfBattleScenarioOffer(std::function<bool()> offer) { scenarioOffer = std::move(offer); }

bool orderOfBattleIsComplete(bool offerToOpen)
{
    if (orderOfBattleIsComplete())
        return true;
    // A unit outside every formation is the designer's to mend: no other scenario is offered.
    if (!offerToOpen || !everyPresentUnitInFormation() || !scenarioOffer)
        return false;
    return scenarioOffer();
}

namespace {

EquipmentSlot equipmentClipboard[kSlotsPerUnit]{};
bool equipmentClipboardHeld = false;

}  // namespace

void copyUnitEquipment()
{
    if (!isUnitInTable(selectedUnit) || !unitHasEquipment(selectedUnit))
        return;
    std::copy(std::begin(selectedUnit->slots), std::end(selectedUnit->slots), std::begin(equipmentClipboard));
    equipmentClipboardHeld = true;
    showAlert("Notice", "Unit equipment|has been copied|to buffer.", "Continue");
}

void pasteUnitEquipment()
{
    if (!equipmentClipboardHeld || !isUnitInTable(selectedUnit))
        return;
    saveUndoSnapshot();
    std::copy(std::begin(equipmentClipboard), std::end(equipmentClipboard), std::begin(selectedUnit->slots));
    rebuildUnitFormationIndex();
    refreshOobEditor();
}

