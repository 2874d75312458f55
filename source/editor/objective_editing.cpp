// Editing the formations' objective tracks on the map.
#include "editor/objective_editing.h"

#include <algorithm>

#include "engine/undo_snapshot.h"
#include "mapview/hover_status.h"
#include "graphics/map_geometry.h"
#include "mapview/map_options.h"
#include "mapview/map_redraws.h"
#include "mapview/menu_checks.h"
#include "mapview/microview.h"
#include "mapview/microview_drawing.h"
#include "graphics/screen_buffers.h"
#include "model/formation_table.h"
#include "base/game_host.h"
#include "model/hex_map.h"
#include "model/objective_tracks.h"
#include "model/player_prompts.h"
#include "model/program_state.h"
#include "platform/input_state.h"
#include "platform/window_menus.h"
#include "text/game_text.h"
#include "graphics/game_cursors.h"

// Edits a formation's objective track by mouse and redraws what the edit touches. A track has
// kObjectivesPerTrack slots, and a lookup result at or above that number means the hex is not on
// the track. placeObjective uses this to choose between inserting at once and opening the popup of
// showObjectiveMenu, whose returned command it then carries out. Objective values are also kept
// per hex in terrainGrid, so setObjectiveValue writes there as well as through
// setObjectiveValueAt.
bool placeObjective(int column, int row, FormationRecord* formation)
{
    // Taken before the track is touched, so the snapshot holds the state before the click. It is
    // taken even when the menu is then dismissed.
    saveUndoSnapshot();
    BusyCursorScope busy;
    const int force = currentSide;
    if (currentObjectiveTrack(force, formation) == nullptr)
        return true;
    const int n = objectiveIndexAt(formation, column, row, force);
    if (n >= kObjectivesPerTrack) {
        // A click outside the map inserts nothing but still falls through to the redraws.
        if (isOnMap(column, row)) {
            insertObjective(force, formation, column, row);
            // The first objective is where the formation's undeployed units arrive.
            if (firstFreeObjectiveSlot(force, formation) == 1)
                targetFormationUnitsAt(formation, column, row);
        }
        redrawMap();
    } else {
        switch (showObjectiveMenu(force, formation)) {
        case kObjectiveMenuRemove:
            // In move planning the formation keeps its first objective.
            if (n == 0 && programState == kStateMovePlanning)
                break;
            // A slot is emptied by setting its column to kOffMap; the row no longer matters,
            // because readers test the position with isOnMap.
            currentObjectiveTrack(force, formation)[n] = Objective{kOffMap, row, 0};
            if (objectiveIndexAt(formation, column, row, force) == 0)
                terrainGrid[hexIndex(column, row)].objectiveValue = 0;
            // The removed slot may lie in the middle of the track, so compaction follows at once;
            // the sequence command runs the same step alone.
            compactObjectiveTrack(formation);
            redrawMap();
            break;
        case kObjectiveMenuInsert:
            insertObjective(force, formation, column, row);
            redrawMap();
            break;
        case kObjectiveMenuSequence:
            compactObjectiveTrack(formation);
            redrawMap();
            break;
        default:
            break;
        }
    }
    redrawHex(column, row, true);
    refreshMicroviewsHex(column, row, false);
    refreshHoverStatus(nullptr, false);
    return true;
}

int showObjectiveMenu(int force, const FormationRecord* formation)
{
    setGameCursor(gameCursor(CursorId::finger));
    const auto menu = platform::Menu::create();
    menu->appendItem(kObjectiveMenuRemove, REMOVE_OBJECTIVE_MENU_STRING);
    menu->appendItem(kObjectiveMenuInsert, INSERT_OBJECTIVE_MENU_STRING,
                     currentTrackHasRoom(force, formation) ? 0 : platform::menuGrayed);
    menu->appendItem(kObjectiveMenuSequence, COMPRESS_OBJECTIVES_MENU_STRING,
                     trackHasGap(formation) ? 0 : platform::menuGrayed);
    menu->appendSeparator();
    menu->appendItem(kObjectiveMenuAbort, MENU_ABORT_STRING);
    // cursorPos is relative to the window, while the popup is placed in screen coordinates.
    const platform::WindowPoint at = platform::clientToScreen(mainWindow, {cursorPos.x, cursorPos.y});
    const int command = platform::trackPopupMenu(*menu, mainWindow, at);
    if (command < kObjectiveMenuNone || command > kObjectiveMenuAbort)
        return kObjectiveMenuNone;
    // A greyed item cannot be chosen.
    if (command != kObjectiveMenuNone && !menu->isEnabled(command))
        return kObjectiveMenuNone;
    // Abort comes back as its own command, and the caller's default branch treats it like a
    // dismissed menu.
    return command;
}

bool setObjectiveValue(int column, int row)
{
    if (!isOnMap(column, row) || !anyObjectiveAt(column, row)) {
        gameHost().showNotice(NO_OBJECTIVE_STRING, NO_OBJECTIVE_PROMPT, CONTINUE_STRING);
        return false;
    }
    // A reference into the grid: it supplies the current value to the prompt and receives the new
    // one below.
    std::uint8_t& stored = terrainGrid[hexIndex(column, row)].objectiveValue;
    // The outer clamp holds whatever the prompt returns, so 120 becomes 99 and the cast to a byte
    // loses nothing.
    const int value = std::clamp(playerPrompts().askNumber(OBJECTIVE_VALUE_STRING, OBJECTIVE_VALUE_PROMPT, stored, 0, 99), 0, 99);
    stored = static_cast<std::uint8_t>(value);
    setObjectiveValueAt(column, row, value);
    redrawHex(column, row);
    return true;
}

void onSelectedFormationChanged(int oldForce, const FormationRecord* oldFormation,
                                const FormationRecord* newFormation)
{
    if (programState != kStatePlay && programState != kStateDeploymentEditor && programState != kStateReplay &&
        programState != kStateMovePlanning)
        return;
    // Both side and formation must match to skip the work.
    if (oldForce == currentSide && oldFormation == newFormation)
        return;
    // This redraw applies in all four program states accepted above; the rest is for the
    // deployment editor alone.
    if (mapOptions.formationHighlight == 1)
        redrawMap(kRedrawUnitHexes);
    if (programState != kStateDeploymentEditor)
        return;
    BusyCursorScope busy;
    updateMenuChecks(platform::windowMenu(mainWindow).get(), false, 0);
    redrawMap();
    if (const Objective* track = currentObjectiveTrack(currentSide, newFormation))
        for (int n = 0; n < kObjectivesPerTrack; ++n)
            if (isOnMap(track[n].column, track[n].row))
                redrawHex(track[n].column, track[n].row, true);
    refreshMicroviewsHex(cursorHex.column, cursorHex.row, false);
}
