// The mouse gestures of the main window. A left press may start several drags at once (the map
// and the selected unit, say); the release acts on the first that applies, in a fixed order.
#include "app/mouse_gestures.h"

#include "app/click_routing.h"
#include "app/main_window_proc.h"
#include "options/player_options.h"
#include "app/preferences.h"
#include "app/turn_reports.h"
#include "dialogs/combat_dialogs.h"
#include "engine/assault_checks.h"
#include "engine/move_path.h"
#include "engine/spotting.h"
#include "mapview/input_helpers.h"
#include "mapview/map_redraws.h"
#include "mapview/microview_gestures.h"
#include "graphics/presentation.h"
#include "graphics/screen_buffers.h"
#include "graphics/screen_layout.h"
#include "combat/fire_targets.h"
#include "model/formation_table.h"
#include "base/game_host.h"
#include "model/hex_map.h"
#include "model/hex_stacks.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/unit_helpers.h"
#include "model/unit_table.h"
#include "panels/hex_stack_dialog.h"
#include "platform/input_state.h"
#include "platform/message_queue.h"
#include "platform/messages.h"
#include "ui/dialog_services.h"
#include "ui/tooltip_services.h"

bool unitDragActive = false;
bool objectiveDragActive = false;
bool microviewDragActive = false;
CUnitType* buttonDownUnit = nullptr;
std::intptr_t buttonDownPos = 0;
MapHex buttonDownHex;
int battleReviewMode = 0;

namespace {

LayoutPoint pointOf(std::intptr_t lParam)
{
    return LayoutPoint{platform::signedLoWord(lParam), platform::signedHiWord(lParam)};
}

// The pressed hex, also where the battle report lookup finds its report.
void pressHex(MapHex hex)
{
    buttonDownHex = hex;
    setButtonDownHex(hex.column, hex.row);
}

void pressHexUnderCursor() { pressHex(setClickedHexFromCursor()); }

void capture() { platform::setCapture(mainWindow); }

bool selectedUnitStandsOn(MapHex hex)
{
    return isUnitInTable(selectedUnit) && selectedUnit != nullUnit && selectedUnit->column == hex.column &&
           selectedUnit->row == hex.row;
}

// A formation of the side with an objective of its current track at the hex; in move planning the
// first objective (the formation's start) cannot be dragged.
bool objectiveMayBeDraggedFrom(MapHex hex)
{
    if (currentSide != 0 && currentSide != 1)
        return false;
    for (const FormationRecord& formation : formationTable[currentSide]) {
        const int index = objectiveIndexAt(&formation, hex.column, hex.row, currentSide);
        if (index < kNoObjective && !(programState == kStateMovePlanning && index == 0))
            return true;
    }
    return false;
}

// Objectives are dragged in play and in the deployment editor, where they are placed.
bool objectivesMayBeDragged() { return isPlayState() || programState == kStateDeploymentEditor; }

void startObjectiveDragAt(MapHex hex)
{
    if ((programState == kStateMovePlanning || programState == kStateDeploymentEditor) &&
        objectiveMayBeDraggedFrom(hex)) {
        capture();
        objectiveDragActive = true;
    }
}

CUnitType* firstUnitAt(MapHex hex) { return hexOccupant(makeHexStackRef(hex.column, hex.row)); }

// A hex the player may look at by clicking it: nothing of the side's own to select there.
bool centresOnClick(MapHex hex)
{
    const CUnitType* first = firstUnitAt(hex);
    return !isUnitInTable(first) || first == nullUnit || !unitHasEquipment(first) ||
           !hexSpottedState(hex.column, hex.row, currentSide);
}

// Moves the view so that the point dragged from lies under the mouse again.
void followDrag(MapHex centre, MapHex release)
{
    centerMapOn(buttonDownHex.column - release.column + centre.column,
                buttonDownHex.row - release.row + centre.row);
    drawMapView(kRedrawAll);
    redrawScreen();
}

// The tests of a dropped unit, in order: an order it may carry out there or enter the hex.
bool unitMayActOn(CUnitType* unit, MapHex hex)
{
    const int c = hex.column;
    const int r = hex.row;
    const bool targetsHex = unit->targetColumn == c && unit->targetRow == r;
    return (targetsHex && canExecuteAttackOrder(unit)) || (targetsHex && hasPendingAttackOrder(unit)) ||
           canAssaultHex(unit, c, r, false) || canFireOnHex(unit, c, r) || canAttackBridge(unit, c, r) ||
           canAttackAirfield(unit, c, r) || checkUnitEntry(unit, c, r, false);
}

void dropUnit(std::uintptr_t wParam, std::intptr_t lParam, MapHex release)
{
    if (!cursorInMapArea())
        return;
    if (release == buttonDownHex) {
        if (buttonDownUnit == selectedUnit)
            routeMouseClick(0);
        return;
    }
    // The drop acts as a right click on the hex, which gives the order.
    if (isActiveOnMap(selectedUnit) && unitMayActOn(selectedUnit, release) && pointOf(lParam) == cursorPos) {
        platform::sendMessage(mainWindow, platform::WM_RBUTTONDOWN, wParam, lParam);
        platform::sendMessage(mainWindow, platform::WM_RBUTTONUP, wParam, lParam);
    }
}

void dropObjective()
{
    const MapHex target = setClickedHexFromCursor();
    if (currentSide == 0 || currentSide == 1) {
        for (FormationRecord& formation : formationTable[currentSide]) {
            const int index = objectiveIndexAt(&formation, buttonDownHex.column, buttonDownHex.row, currentSide);
            if (index >= kNoObjective)
                continue;
            // A valid index means the track is valid too.
            const int track = forceVariables.currentTrack[currentSide];
            formation.objectives[track][index].column = target.column;
            formation.objectives[track][index].row = target.row;
        }
    }
    redrawMap(kRedrawAll, false);
    copyScreenToWindow(true);
}

void dropMap(std::intptr_t lParam, MapHex centre, MapHex release)
{
    if (!cursorInMapArea())
        return;
    if (release == buttonDownHex) {
        // A still click on a hex with nothing to select there brings it to the middle.
        if (lParam == buttonDownPos && isPlayState() && isOnMap(release.column, release.row) && centresOnClick(release)) {
            centerMapOn(release.column, release.row);
            drawMapView(kRedrawAll);
            redrawScreen();
        }
        return;
    }
    followDrag(centre, release);
}

}  // namespace

std::intptr_t leftButtonDown(std::uintptr_t wParam, std::intptr_t lParam)
{
    buttonDownUnit = selectedUnit;
    buttonDownPos = lParam;
    hideToolTipWindow();
    if (objectivesMayBeDragged() && cursorInMapArea()) {
        pressHexUnderCursor();
        if (!isPlayState()) {
            startObjectiveDragAt(buttonDownHex);
        } else if (battleReviewMode == 1) {
            if (findTurnReportAt(buttonDownHex.column, buttonDownHex.row) != nullptr)
                pushCombatReportDialog();
            return platform::defWindowProc(mainWindow, platform::WM_LBUTTONDOWN, wParam, lParam);
        } else if (mapOptions.unitVisibility == 1 && selectedUnitStandsOn(buttonDownHex)) {
            capture();
            unitDragActive = true;
            return 0;
        } else {
            startObjectiveDragAt(buttonDownHex);
        }
    }
    if (isMapState() && classicMicroviewContains(cursorPos)) {
        if (screenLayout.frameworkPanelsOn == 0)
            pressHex(classicMicroviewHexAt(cursorPos));
        capture();
        microviewDragActive = true;
        return 0;
    }
    if (!routeMouseClick(0)) {
        pressHexUnderCursor();
        capture();
        mapDragActive = true;
    }
    if (objectivesMayBeDragged() && cursorInMapArea()) {
        // The click may have selected the unit under the mouse: it can be dragged at once.
        pressHexUnderCursor();
        if (isPlayState() && selectedUnitStandsOn(buttonDownHex)) {
            capture();
            unitDragActive = true;
        }
        startObjectiveDragAt(buttonDownHex);
    }
    refreshFlaggedDialogs();
    return 0;
}

std::intptr_t leftButtonUp(std::uintptr_t wParam, std::intptr_t lParam)
{
    MapHex centre;
    MapHex release;
    if (mapDragActive || unitDragActive || objectiveDragActive) {
        platform::releaseCapture();
        centre = mapViewCenterHex();
        release = hexUnderCursor();
    }
    if (microviewDragActive) {
        microviewDragActive = false;
        platform::releaseCapture();
        if (classicMicroviewContains(cursorPos)) {
            if (screenLayout.screenLayoutReady != 0)
                centre = microviewsCentreHex();
            if (screenLayout.frameworkPanelsOn == 0)
                release = classicMicroviewHexAt(cursorPos);
        }
        if (release == buttonDownHex) {
            routeMouseClick(0);
        } else if (screenLayout.screenLayoutReady != 0) {
            followMicroviewDrag(buttonDownHex.column - release.column + centre.column,
                                buttonDownHex.row - release.row + centre.row);
        }
    }
    if (unitDragActive) {
        unitDragActive = false;
        dropUnit(wParam, lParam, release);
    } else if (objectiveDragActive) {
        objectiveDragActive = false;
        dropObjective();
    } else if (mapDragActive) {
        mapDragActive = false;
        dropMap(lParam, centre, release);
    }
    refreshFlaggedDialogs();
    return 0;
}

std::intptr_t leftDoubleClick(std::uintptr_t wParam, std::intptr_t lParam)
{
    if (!isPlayState())
        return 0;
    const MapHex hex = hexUnderCursor();
    const CUnitType* first = firstUnitAt(hex);
    const bool occupied = isUnitInTable(first) && first != nullUnit && unitHasEquipment(first);
    if (playerOptions.doubleClickOpensAttack && occupied && hexSpottedState(hex.column, hex.row, currentSide) &&
        unitForce(first) != currentSide) {
        gameHost().openAttackPlanner(hex.column, hex.row);
    } else if (playerOptions.doubleClickOpensStack && occupied && unitForce(first) == currentSide) {
        openStackDialog(hex.column, hex.row);
    } else {
        // The second click of the pair counts as a click of its own.
        platform::postMessage(mainWindow, platform::WM_LBUTTONDOWN, wParam, lParam);
        platform::postMessage(mainWindow, platform::WM_LBUTTONUP, wParam, lParam);
    }
    return 0;
}

std::intptr_t rightButtonDown(std::uintptr_t, std::intptr_t)
{
    hideToolTipWindow();
    routeMouseClick(1);
    return 0;
}

std::intptr_t handleMouseGesture(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam)
{
    switch (message) {
    case platform::WM_LBUTTONDOWN: return leftButtonDown(wParam, lParam);
    case platform::WM_LBUTTONUP: return leftButtonUp(wParam, lParam);
    case platform::WM_LBUTTONDBLCLK: return leftDoubleClick(wParam, lParam);
    case platform::WM_RBUTTONDOWN: return rightButtonDown(wParam, lParam);
    default: return 0;
    }
}
