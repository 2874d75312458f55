// Clicks on the map by program state and interaction mode.
#include "mapview/map_clicks.h"

#include <cstdint>
#include <vector>

#include "combat/map_attack_orders.h"
#include "engine/assault_checks.h"
#include "model/hex_ownership.h"
#include "engine/move_execution.h"
#include "engine/move_path.h"
#include "engine/spotting.h"
#include "engine/undo_snapshot.h"
#include "engine/unit_selection.h"
#include "engine/formation_navigation.h"
#include "mapview/hover_status.h"
#include "mapview/microview.h"
#include "mapview/microview_drawing.h"
#include "mapview/selected_unit_view.h"
#include "graphics/map_geometry.h"
#include "graphics/map_zoom.h"
#include "graphics/screen_layout.h"
#include "mapview/map_options.h"
#include "mapview/map_redraws.h"
#include "mapview/order_popup_menu.h"
#include "mapview/unit_context_menu.h"
#include "graphics/view_metrics.h"
#include "combat/fire_targets.h"
#include "model/formation_table.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/hex_marks.h"
#include "model/hex_stack_queries.h"
#include "model/hex_stacks.h"
#include "model/play_state.h"
#include "model/player_prompts.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "mapview/map_view_hooks.h"
#include "text/game_text.h"

namespace {

// Turns a click on a map hex into a selection or an order. A left click selects the top unit or
// leafs through the stack; on an empty hex it can step the deployment mode or pick a formation by
// its objective. A right click first saves an undo snapshot, then runs the interaction mode, or in
// play the order rules that lead to an attack, a move or a menu. These paths share the selected
// unit, the selected formation and the side to move, and many of them start from the test here for
// a usable unit.
bool presentWithEquipment(const CUnitType* unit)
{
    return isUnitInTable(unit) && isValidUnit(unit) && isUnitOnMap(unit) && unitHasEquipment(unit);
}

CUnitType* topUnitOf(int column, int row) { return hexOccupant(makeHexStackRef(column, row)); }

bool standsOn(const CUnitType* unit, int column, int row)
{
    // The table test comes first so that a null or stale selection is turned away before its
    // position is read.
    return isUnitInTable(unit) && unit->column == column && unit->row == row;
}

bool in3dView() { return isView3d(mapViewMode()); }

// A move order in play: the player chooses single or group, then the engine moves.
void orderMove(CUnitType* unit, int column, int row)
{
    // Taken before the move, so it describes the unit and the hex's owner as they were at the
    // click. The work after the move depends on it.
    const bool landing = isStatus23Unit(unit) && isHexOfForce(column, row, 1 - currentSide);
    std::uint8_t menuWanted = 1;
    const int kind = showOrderPopupMenu(unit, kOrderMove, column, row, &menuWanted);
    // Only a quick click (no menu) moves the selection on to the next unit.
    const bool selectNext = menuWanted == 0 && movingSelectsNextUnit;
    moveSelectedUnitTo(column, row, selectNext, kind);
    if (!landing)
        return;
    // Ownership follows the hex where the unit stands now, which need not be the clicked one; the
    // assault test below uses the clicked hex.
    if (unitHexRef(unit).isDryLandHex())
        updateHexOwnership(unit->column, unit->row, currentSide, true);
    if (canAssaultHex(unit, column, row, false))
        issueAttackOrders(unit, column, row, 30);
    spotFromHex(unit->column, unit->row, unitForce(unit), unit, kSpotGround);
    redrawAroundHex(column, row);
    redrawMap(kRedrawSideToMoveUnitHexes);
}

// The order rules of play, the first that applies decides.
void rightClickInPlay(int column, int row)
{
    CUnitType* unit = selectedUnit;
    const bool ownHex = standsOn(unit, column, row);
    // A selected unit that is not active on the map gets no orders: a right click on its own hex
    // opens the menu, and elsewhere it does nothing.
    if (!isUnitInTable(unit) || !isActiveOnMap(unit)) {
        if (ownHex)
            showUnitContextMenu();
    } else if (canExecuteAttackOrder(unit) || hasPendingAttackOrder(unit)) {
        // This comes before the rules that look at the clicked hex, so a unit with an attack order
        // has its orders changed wherever the click falls.
        changeSelectedUnitOrders();
    } else if (canAssaultHex(unit, column, row, true)) {
        tryOverrun(unit, column, row);
    } else if (canFireOnHex(unit, column, row) || canAttackBridge(unit, column, row) ||
               canAttackAirfield(unit, column, row) || canAttackPort(unit, column, row)) {
        orderSelectedUnitOnHex(column, row);
    } else if (checkUnitEntry(unit, column, row, false)) {
        orderMove(unit, column, row);
    } else if (ownHex) {
        // Reached only when no order fits the click, so the menu never takes the place of a
        // possible move or attack.
        showUnitContextMenu();
    }
}

}  // namespace

bool isSelectableUnit(const CUnitType* unit)
{
    if (!presentWithEquipment(unit))
        return false;
    // In a running game only the side to move can select its units. Outside play, or once the
    // scenario is over, units of both forces qualify.
    return !isGameInPlay() || scenarioVariables.scenarioIsOver != 0 || unitForce(unit) == currentSide;
}

bool hasSpottedStack(int column, int row)
{
    if (!isOnMap(column, row) || !hexSpottedState(column, row, currentSide))
        return false;
    CUnitType* top = topUnitOf(column, row);
    // Needs a second unit with equipment below the top one: a hex with a single unit gives false,
    // as there is nothing to leaf through.
    return presentWithEquipment(top) && isValidUnit(getNextUnitInHex(top)) && unitHasEquipment(getNextUnitInHex(top));
}

bool formationHasObjectiveAt(int column, int row, int formation)
{
    if (!isOnMap(column, row) || currentSide < 0 || currentSide > 1)
        return false;
    // The formation number counts within the side to move, so the same number means another
    // formation once currentSide changes.
    return objectiveIndexAt(formationAt(currentSide, formation), column, row, currentSide) != kNoObjective;
}

void selectFormationWithObjectiveAt(int column, int row)
{
    if (currentSide < 0 || currentSide > 1)
        return;
    const int selected = formationIndex(selectedFormation);
    // With no formation of this side selected the start is -1, so the first step looks at index 0.
    // With formation 4 selected the search begins at 5, wraps round at the end and comes back to 4
    // last, so repeated clicks step through the formations that share the objective.
    const int start = selected < kFormationsPerForce && formationForce(selectedFormation) == currentSide ? selected : -1;
    for (int step = 1; step <= kFormationsPerForce; ++step) {
        const int index = (start + step + kFormationsPerForce) % kFormationsPerForce;
        FormationRecord* formation = formationAt(currentSide, index);
        if (!formationHasLiveUnits(formation, true) || !formationHasObjectiveAt(column, row, index))
            continue;
        // The formation becomes the selected one even when it has no unit on the map to select
        // with it.
        selectedFormation = formation;
        CUnitType* unit = firstValidFormationUnit(currentSide, index, true, 0);
        if (presentWithEquipment(unit))
            selectUnit(unit, false, true);
        return;
    }
}

bool selectUnitAtHex(int column, int row)
{
    CUnitType* top = topUnitOf(column, row);
    if (!presentWithEquipment(top))
        return false;
    // Created before the selection or the stack changes and finished after both, so keep the
    // changes between the two.
    SelectionRedraw redraw({MapHex{column, row}});
    if (isSelectableUnit(top)) {
        if (top == selectedUnit) {
            rotateHexStack(column, row, true);
            // The top unit is read again because the rotation may have put another one there;
            // `top` still points to the unit selected before.
            selectUnit(topUnitOf(column, row), true, true);
            if (in3dView())
                redrawMap(kRedrawUnitLayerOnly);
        } else {
            selectUnit(top, true, true);
        }
        updateHoverStatus(0, false);
    } else if (hasSpottedStack(column, row) && rotateHexStack(column, row, true)) {
        // A foreign or not-movable stack is only leafed through: the selection stays.
        if (screenLayout.frameworkPanelsOn != 0)
            map_view_hook::updateUnitPanels(topUnitOf(column, row));
        if (in3dView())
            redrawMap(kRedrawUnitLayerOnly);
    }
    redraw.finish();
    return true;
}

void promptSupplyPointAt(int column, int row)
{
    if (!isOnMap(column, row) || currentSide < 0 || currentSide > 1)
        return;
    const int current = supplyPointStrength(column, row, currentSide);
    // The prompt names 1-100 but the table holds up to 250, and 0 removes the point.
    const int value = playerPrompts().askNumber(SUPPLY_ADD_STRING, SUPPLY_ADD_VALUE_PROMPT_STRING, current, 0, 250);
    // The point is set for the side to move only, and the answer is stored even when it equals the
    // current strength.
    setSupplyPoint(column, row, currentSide, value);
    redrawHex(column, row);
}

int handleHexClick(int column, int row, bool rightButton)
{
    if (!rightButton) {
        if (presentWithEquipment(topUnitOf(column, row))) {
            // Selecting redraws the map already; only a formation picked after it needs another.
            selectUnitAtHex(column, row);
            // In this mode the click on a unit also steps to the next formation with an objective
            // here. That can replace the unit just selected, since the step selects the
            // formation's own first unit.
            if (programState == kStateMovePlanning && mapView.formationLineMode == 2) {
                selectFormationWithObjectiveAt(column, row);
                redrawMap(kRedrawAll);
            }
            return 1;
        }
        // A left click on an empty hex steps the deployment mode (the editor's hover help says so).
        if (programState == kStateDeploymentEditor)
            map_view_hook::cycleInteractionMode(false);
        else if (programState == kStateMovePlanning && mapView.formationLineMode == 2) {
            selectFormationWithObjectiveAt(column, row);
        }
        return 1;
    }

    // One undo step restores the state before the click.
    saveUndoSnapshot();
    if (programState != kStatePlay) {
        // Outside play the current interaction mode alone decides what the click does, and the
        // order rules are not consulted.
        map_view_hook::runInteractionMode(column, row);
        return 1;
    }
    rightClickInPlay(column, row);
    // Runs whichever rule applied, even none, and after the order, so that the map and the hover
    // texts show its result.
    redrawMap(kRedrawAll);
    updateHoverStatus(0, false);
    return 1;
}

void followSelectedUnit(int previousSide, int previousFormation, int newFormation)
{
    // When centring reports success the formation hook is not called; only the deployment editor
    // then redraws the mini-map's frame.
    if (centerOnSelectedUnit()) {
        if (programState == kStateDeploymentEditor) {
            BusyCursorScope busy;
            redrawMicroviewViewRect();
        }
        return;
    }
    // The old formation is looked up under previousSide and the new one under currentSide, so a
    // caller that changes sides must set currentSide before calling.
    map_view_hook::selectedFormationChanged(previousSide, formationAt(previousSide, previousFormation),
                                            formationAt(currentSide, newFormation));
}
