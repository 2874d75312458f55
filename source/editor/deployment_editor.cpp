// The deployment editor on the map.
#include "editor/deployment_editor.h"

#include "options/display_preferences.h"
#include "engine/formation_navigation.h"
#include "model/hex_ownership.h"
#include "engine/undo_snapshot.h"
#include "engine/unit_selection.h"
#include "graphics/boxes.h"
#include "mapview/display_option_setters.h"
#include "mapview/hover_status.h"
#include "graphics/map_geometry.h"
#include "mapview/map_options.h"
#include "mapview/map_redraws.h"
#include "graphics/presentation.h"
#include "graphics/screen_layout.h"
#include "graphics/screen_text.h"
#include "graphics/standard_bitmaps.h"
#include "platform/draw_target.h"
#include "model/formation_table.h"
#include "base/game_host.h"
#include "model/hex_map.h"
#include "model/hex_marks.h"
#include "model/hex_stack_queries.h"
#include "model/hex_stacks.h"
#include "model/interface_name_tables.h"
#include "model/name_table_lookup.h"
#include "model/objective_tracks.h"
#include "model/play_state.h"
#include "model/player_prompts.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/unit_deployment.h"
#include "model/unit_table.h"
#include "text/game_text.h"

#include <string>


namespace {

// The status texts hold 131 characters.
constexpr std::size_t kHoverTextLimit = 131;
// Sound effects mode 5: no sound at all.
constexpr int kNoSoundAtAll = 5;

// Joins with one space and a closing period: "Select" and "1st Corps" give "Select 1st Corps."
std::string withName(std::string_view prompt, std::string_view name)
{
    return std::string(prompt).append(" ").append(name).append(".");
}

// The bounds check has to come before hexIndex, because the result indexes hexUnitHead directly.
// Off the map the answer is nullUnit rather than a null pointer.
CUnitType* topUnitAt(int column, int row)
{
    if (!isOnMap(column, row))
        return nullUnit;
    return unitAt(hexUnitHead[hexIndex(column, row)]);
}

std::string_view modeName(int mode) { return nameOrEmpty(deployToolNames, mode); }

// The second part of the hover help: what a right click does in the current mode.
std::string rightClickHelp(int column, int row, const CUnitType* top, DeploymentCursor& cursor)
{
    // An empty result means a right click has nothing to offer here. The cursor is written only in
    // branches that return help, and the right-click-for-options branch leaves it as the caller
    // set it.
    switch (interactionMode) {
    case kModePlaceUnit:
        // The unit must still be off the map and the hex must accept it; once it is placed, only
        // its own hex gives help in this mode.
        if (!isUnitOnMap(selectedUnit) && hexAcceptsUnit(column, row, selectedUnit, true)) {
            cursor = DeploymentCursor::placing;
            return withName(UNIT_DEPLOY_STRING, unitName(selectedUnit));
        }
        if (isUnitOnMap(selectedUnit) && selectedUnit->column == column && selectedUnit->row == row)
            return RIGHT_CLICK_FOR_OPTIONS;
        return {};
    case kModeRemoveUnit:
        if (!unitHasEquipment(top))
            return {};
        cursor = DeploymentCursor::action;
        return withName(UNIT_UNDEPLOY_STRING, unitName(top));
    case kModePlaceSupply:
        if (isForceSupplyPoint(column, row, currentSide)) {
            cursor = DeploymentCursor::action;
            return REMOVE_SUPPLY_POINT_PROMPT;
        }
        cursor = DeploymentCursor::placing;
        return PLACE_SUPPLY_POINT_PROMPT;
    case kModePlaceObjective: {
        // An index below kObjectivesPerTrack means the selected formation's track already has an
        // objective on this hex, so the click would remove it.
        if (objectiveIndexAt(selectedFormation, column, row, currentSide) < kObjectivesPerTrack) {
            cursor = DeploymentCursor::action;
            return REMOVE_OBJECTIVE_PROMPT;
        }
        const int slot = firstFreeObjectiveSlot(currentSide, selectedFormation);
        // A full track has no free slot, so no placing help is offered.
        if (slot >= kObjectivesPerTrack)
            return {};
        cursor = DeploymentCursor::placing;
        // Slots count from 0 but are shown from 1: free slot 2 reads as objective 3.
        return std::string(PLACE_OBJECTIVE_PROMPT).append(" ").append(std::to_string(slot + 1)).append(".");
    }
    case kModeObjectiveValue:
        if (!anyObjectiveAt(column, row))
            return {};
        cursor = DeploymentCursor::action;
        return SET_OBJECTIVE_VALUE_PROMPT;
    case kModeReentryPoint:
        if (!makeHexRef(column, row).isPlayableHex())
            return {};
        cursor = DeploymentCursor::placing;
        return PLACE_REENTRY_PROMPT;
    case kModeToggleOwnership:
        cursor = DeploymentCursor::action;
        return TOGGLE_OWNERSHIP_PROMPT;
    default:
        return {};
    }
}

}  // namespace

void cycleInteractionMode(bool previous)
{
    // One step can overshoot either end by one at most, so the two checks below are enough to
    // wrap: 6 + 1 = 7 becomes 0, and 0 - 1 = -1 becomes 6.
    int mode = interactionMode + (previous ? -1 : 1);
    if (mode > kModeToggleOwnership)
        mode = kModePlaceUnit;
    if (mode < kModePlaceUnit)
        mode = kModeToggleOwnership;
    interactionMode = mode;
    if (mapView.rangeRingMode != 0)
        redrawMap();
    // The hover help and the mode box both depend on interactionMode, so they are refreshed after
    // it is stored and before the screen is presented.
    refreshHoverStatus(nullptr, false);
    drawInteractionModeBox();
    presentScreen(true, false);
    if (screenLayout.frameworkPanelsOn != 0)
        gameHost().showStatusLine(2, withName(CURRENT_DEPLOY_MODE, modeName(interactionMode)));
}

bool clickInteractionModeButton(bool rightButton)
{
    const int left = controlPanelLeft;
    const int top = controlPanelButtonTop();
    // Both corners belong to the box.
    if (cursorPos.x < left + 13 || cursorPos.x > left + 173 || cursorPos.y < top + 74 || cursorPos.y > top + 107)
        return false;
    if (shellPreferences.soundEffectsMode != kNoSoundAtAll)
        gameHost().playSound("click", 0.0f);
    // Waiting for the release before stepping ties one press to one mode change.
    gameHost().waitMouseRelease();
    cycleInteractionMode(rightButton);
    return true;
}

void drawInteractionModeBox()
{
    platform::DrawContext* dc = *currentDrawDc;
    // Without a draw context or a loaded frame bitmap nothing is drawn, so cycleInteractionMode
    // can call this unconditionally.
    if (dc == nullptr || !frameBitmap.hasImage())
        return;
    const int left = controlPanelLeft;
    const int top = controlPanelButtonTop();
    drawFramedBackground(*dc, left + 1, top + 70, 160, 26, innerPlaqueBitmap, FrameStyle::B);
    drawCaptionPlate(left + 13, top + 74, modeName(interactionMode), 0);
}

std::string describeHexForDeployment(DeploymentCursor& cursor)
{
    const MapHex hex = hexUnderCursor();
    return describeHexForDeployment(hex.column, hex.row, cursor);
}

std::string describeHexForDeployment(int column, int row, DeploymentCursor& cursor)
{
    cursor = DeploymentCursor::normal;
    const CUnitType* top = topUnitAt(column, row);
    std::string text;
    if (unitHasEquipment(top)) {
        // When the top unit is already selected, the help names the next unit in the stack,
        // provided that one has equipment; otherwise it names the top unit.
        const CUnitType* named = top;
        const CUnitType* next = getNextUnitInHex(top);
        if (top == selectedUnit && unitHasEquipment(next))
            named = next;
        text = withName(UNIT_SELECT_STRING, unitName(named));
        cursor = DeploymentCursor::action;
    } else {
        text = TOGGLE_DEPLOYMODE_PROMPT;
    }
    // The right-click cursor starts as a copy of the left-click one, so a branch that gives help
    // without choosing a cursor keeps the earlier choice. When help is present its cursor wins,
    // and its text follows the left-click text.
    DeploymentCursor second = cursor;
    const std::string help = rightClickHelp(column, row, top, second);
    if (!help.empty()) {
        text += help;
        cursor = second;
    }
    // The cut falls at the end of the joined text, so the right-click help is usually what gets
    // shortened.
    if (text.size() > kHoverTextLimit)
        text.resize(kHoverTextLimit);
    return text;
}

bool placeSelectedUnit(int column, int row)
{
    CUnitType* unit = selectedUnit;
    // Only a unit with equipment that is still off the map can be placed; a unit already on the
    // map must be picked up first.
    if (!unitHasEquipment(unit) || isUnitOnMap(unit))
        return false;
    // Hidden units are switched on before the attempt, so the newly placed unit can be seen.
    if (mapOptions.unitVisibility == 0)
        setUnitVisibility(1);
    if (!deployUnitHere(column, row, unit))
        return false;
    // A newly placed unit starts with no movement target left over from before.
    unit->targetColumn = kOffMap;
    // The force editor skips the map cursor and the redraw around the hex.
    if (programState != kStateForceEditor) {
        setCursorHex(column, row, true);
        if (mapOptions.possession == 2)
            redrawAroundHex(column, row);
    }
    // Runs after the deployment, since the search passes over units that are on the map and this
    // unit now counts as one.
    selectNextUnitToDeploy(unit);
    refreshHoverStatus(nullptr, false);
    return true;
}

void selectNextUnitToDeploy(CUnitType* unit)
{
    // Walks on from the unit just placed, skipping units already on the map. If A was just placed,
    // B is on the map and C is not, the loop passes B and C becomes selected.
    CUnitType* next = stepUnitInFormationOrder(unit, true, false);
    // Bounded by the table: a walk that never meets the unit again still ends.
    for (int step = 0; step < kUnitsPerForce && isUnitInTable(next) && next != unit && isUnitOnMap(next); ++step)
        next = stepUnitInFormationOrder(next, true, false);
    // The walk came full circle without finding a candidate, so the selection is left as it is.
    if (next == unit)
        return;
    // The walk can also end on a unit without equipment, outside the table or at the step limit.
    // The selection then goes back to the given unit, or to nullUnit if that one is not in the
    // table.
    if (!unitHasEquipment(next) || isUnitOnMap(next)) {
        selectedUnit = isUnitInTable(unit) ? unit : nullUnit;
        return;
    }
    selectUnit(next);
}

bool removeUnitAtHex(int column, int row)
{
    pickUpUnit(topUnitAt(column, row), true, false, true);
    redrawHex(column, row);
    refreshHoverStatus(nullptr, false);
    return true;
}

bool placeReentryPoint(int column, int row)
{
    // The side is checked here because it indexes reconstitutionPoint below; any value other than
    // 0 or 1 changes nothing.
    if (!makeHexRef(column, row).isPlayableHex() || currentSide < 0 || currentSide > 1)
        return true;
    std::int32_t* point = forceVariables.reconstitutionPoint[currentSide];
    // Each side has a single point, so a new hex replaces the old one. Choosing the same hex again
    // sets both coordinates to kOffMap, which stands for no point.
    if (point[0] == column && point[1] == row) {
        point[0] = kOffMap;
        point[1] = kOffMap;
    } else {
        point[0] = column;
        point[1] = row;
    }
    // The previous point may lie anywhere on the map, so redrawing only the clicked hex would
    // leave its old mark behind.
    redrawMap();
    return true;
}

void toggleHexOwnership(int column, int row)
{
    const CUnitType* top = topUnitAt(column, row);
    // With a unit on the hex the owner is fixed to that unit's force, so repeated clicks do not
    // flip it. Otherwise the owner alternates: 0 becomes 1 and 1 becomes 0.
    if (isUnitOnMap(top) && unitHasEquipment(top))
        updateHexOwnership(column, row, unitForce(top), true);
    else
        updateHexOwnership(column, row, 1 - hexOwner(column, row), false);
    // Only a hidden display (0) is changed; another possession setting stays as the player chose
    // it.
    if (mapOptions.possession == 0)
        setPossessionDisplay(1);
    redrawHex(column, row);
}

void removeAllUnits()
{
    // Taken before the question is asked, so a snapshot is saved even when the player cancels.
    saveUndoSnapshot();
    const int answer = playerPrompts().askChoice(UNDEPLOY_ALL_TITLE, UNDEPLOY_ALL_PROMPT,
                                                 {forceName(0), forceName(1), BOTH_FORCES_STRING, CANCEL_STRING});
    // Answers count from 1 in button order: 1 clears force 0, 2 clears force 1, 3 passes both
    // tests and clears both, and 4, the cancel button, passes neither.
    if (answer == 1 || answer == 3)
        clearForceDeployment(0, true);
    if (answer == 2 || answer == 3)
        clearForceDeployment(1, true);
}
