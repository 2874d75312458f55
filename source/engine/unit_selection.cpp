// The selection the turn sequence makes for a new phase: a force's first formation and unit, the
// selected unit on top of its stack, and the cycle of units the player steps through.
#include "engine/unit_selection.h"

#include "engine/assault_checks.h"
#include "engine/disembarking.h"
#include "engine/formation_navigation.h"
#include "model/hex_ownership.h"
#include "engine/move_preview.h"
#include "engine/opponent_hooks.h"
#include "engine/path_step_list.h"
#include "engine/turn_sequence.h"
#include "engine/turn_state.h"
#include "model/hex_stack_links.h"
#include "model/formation_table.h"
#include "model/core_hooks.h"
#include "base/game_host.h"
#include "model/hex_map.h"
#include "model/hex_stacks.h"
#include "model/play_state.h"
#include "model/transport.h"
#include "model/unit_classes.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "text/game_text.h"

// Scans in table order and stops at the first hit, so a formation with a lower index wins. Null
// table entries are skipped, and a force number outside the table is left to formationAt.
FormationRecord* firstLiveFormation(int force)
{
    for (int i = 0; i < kFormationsPerForce; ++i) {
        FormationRecord* formation = formationAt(force, i);
        if (formation != nullptr && formationHasLiveUnits(formation, false))
            return formation;
    }
    return nullptr;
}

// Tries the formation's first unit and falls back to a search for a live one only when that unit
// is not valid. A null formation gives the null unit, so the result of firstLiveFormation can be
// passed straight in.
CUnitType* firstLiveUnitOnMap(const FormationRecord* formation)
{
    if (formation == nullptr)
        return nullUnit;
    CUnitType* unit = firstFormationUnit(formation);
    return isValidUnit(unit) ? unit : firstLiveFormationUnit(formation);
}

// Each unit's link is written only once the next qualifying unit turns up, so the chain runs
// forward and stays open. If units 3, 7 and 9 qualify, 3 links to 7, 7 to 9, and 9 to kNoUnit.
// Units that fail the test keep their old link.
void rebuildUnitCycle(int force)
{
    if (force < 0 || force > 1)
        return;
    CUnitType* previous = nullptr;
    for (int i = force * kUnitsPerForce; i < (force + 1) * kUnitsPerForce; ++i) {
        CUnitType* unit = unitAt(i);
        if (!isValidUnit(unit) || !isUnitOnMap(unit) || !unitHasEquipment(unit))
            continue;
        // Only the set-aside bit survives; the rest of the link is replaced by the index.
        if (previous != nullptr)
            previous->cycleLink = (previous->cycleLink & kCycleSetAside) | static_cast<std::uint32_t>(i);
        previous = unit;
    }
    if (previous != nullptr)
        previous->cycleLink = (previous->cycleLink & kCycleSetAside) | static_cast<std::uint32_t>(kNoUnit);
}

void selectUnit(CUnitType* unit, bool withOrders, bool landLifted)
{
    if (!isUnitInTable(unit) || !unitHasEquipment(unit))
        return;
    // Side and formation are read before the selection changes, because the follow hook at the end
    // compares old with new. kFormationsPerForce, one past the last index, stands for no
    // formation.
    const int previousFormation = selectedFormation != nullptr ? formationIndex(selectedFormation) : kFormationsPerForce;
    const int previousSide = currentSide;
    CUnitType* previous = selectedUnit;
    // Selecting the same unit again leaves nothing behind, and a previous unit that has since left
    // the map must neither claim a hex nor land.
    if (previous != unit && isUnitInTable(previous) && isValidUnit(previous) && isUnitOnMap(previous)) {
        // A guerrilla holds the hex it leaves behind as the selection moves on.
        if (isGuerrillaUnit(previous)) {
            updateHexOwnership(previous->column, previous->row, unitForce(previous), false);
            redrawAroundHex(previous->column, previous->row);
        }
        if (landLifted && unitStatus(previous) == kStatusHelicopterLifted)
            disembarkUnit(previous, true);
    }
    selectedUnit = unit;
    currentSide = unitForce(unit) == 1 ? 1 : 0;
    selectedFormation = getUnitFormation(unit);
    GameHost& host = gameHost();
    // Without orders the function ends here: no attack path is shown and the follow hook is not
    // called.
    if (!withOrders) {
        bringUnitToTopOfStack(unit, false);
        host.redraw(RedrawRequest::UnitPanels);
        return;
    }
    if (hasPendingAttackOrder(unit) || canExecuteAttackOrder(unit)) {
        // The path table shows the way to the target: its hex, the same hex as the end mark, and
        // the terminator's cost.
        clearPlannedPath();
        const auto column = static_cast<std::int16_t>(unit->targetColumn);
        const auto row = static_cast<std::int16_t>(unit->targetRow);
        // Entry 0 takes the target hex but keeps the cost it already holds.
        pathStepList.entry[0] = {column, row, pathStepList.entry[0].cost};
        pathStepList.entry[1] = {column, row, 19998};
        pathStepList.entry[2].cost = 19999;
        showMovePathPreview(unit->column, unit->row, unit->targetColumn, unit->targetRow, 1);
    }
    bringUnitToTopOfStack(unit, true);
    host.redraw(RedrawRequest::UnitPanels);
    // currentSide already belongs to the new unit, so its side is tested, not the previous one.
    // The value 3 matches either side. Outside play the hook always runs.
    if (isGameInPlay() && (computerSides == 3 || computerSides == currentSide))
        return;
    const int newFormation = selectedFormation != nullptr ? formationIndex(selectedFormation) : kFormationsPerForce;
    hook::followSelectedUnit(previousSide, previousFormation, newFormation);
}

// Links run backward, each unit naming the one linked before it. With units 4, 8 and 6 in
// formation order, 8 names 4, 6 names 8, and closing makes 4 name 6; the answer is 6. A lone unit
// names itself.
int linkUnitCycle(int force)
{
    if (force < 0 || force > 1)
        return kNoUnit;
    int start = kNoUnit;
    int last = kNoUnit;
    for (int f = 0; f < kFormationsPerForce; ++f) {
        const FormationRecord* formation = formationAt(force, f);
        if (formation == nullptr || !formationHasLiveUnits(formation, false))
            continue;
        for (int slot = 0; slot < kUnitsPerFormation; ++slot) {
            const int index = formation->units[slot];
            CUnitType* unit = unitAt(index);
            // The set-aside bit is masked off first, so a unit set aside but unlinked still joins
            // the ring. A unit whose link holds any other index is left out.
            if (!isValidUnit(unit) || !unitHasEquipment(unit) || static_cast<int>(unit->cycleLink & ~kCycleSetAside) != kNoUnit)
                continue;
            // The first unit has no predecessor yet, so its link waits until the last unit is
            // known.
            if (start == kNoUnit)
                start = index;
            else
                unit->cycleLink = (unit->cycleLink & kCycleSetAside) | static_cast<std::uint32_t>(last);
            last = index;
        }
    }
    if (start == kNoUnit)
        return kNoUnit;
    // The ring closes: the start names the last unit linked.
    CUnitType* first = unitAt(start);
    first->cycleLink = (first->cycleLink & kCycleSetAside) | static_cast<std::uint32_t>(last);
    return last;
}

void planOrExecuteMoves(bool plan, int formation)
{
    if (!isGameInPlay())
        return;
    // Toggling ignores the formation argument, and the interaction mode is set in both directions.
    if (plan) {
        programState = programState == kStatePlay ? kStateMovePlanning : kStatePlay;
        interactionMode = 3;  // Place Objective, the planning view's right click
        gameHost().redraw(RedrawRequest::Screen);
        return;
    }
    // The flag must cover the whole run and be cleared after it: unitPathTo reads it to raise the
    // cost limit to twice the distance. With 4 movement left and a goal 10 hexes away, the limit
    // is 20 instead of 4.
    computerTakeover = 1;
    opponent::runComputerPlayer(turnRoundsUsed == 0, formation);
    computerTakeover = 0;
    // The end of the side's turn puts its idle ground units into reserve.
    executeMovesUsed = 1;
}

namespace {

void tellSideEliminated()
{
    gameHost().showNotice(END_SCENARIO_QUERY_TITLE, "No friendly|units are on|the map.", CONTINUE_STRING);
    endGame();
}

}  // namespace

// The scenario-over test keeps the notice from appearing again once the game has ended. The
// selection itself is left unchanged.
bool checkSideEliminated()
{
    // The selected unit may have just been lost: the step starts from it all the same.
    if (!isUnitInTable(selectedUnit) || scenarioVariables.scenarioIsOver != 0 ||
        isUnitInTable(stepUnitInFormationOrder(selectedUnit, true, true)))
        return false;
    tellSideEliminated();
    return true;
}

void selectNextUnitOrEndGame()
{
    if (currentSide < 0 || currentSide > 1)
        return;
    for (int i = 0; i < kFormationsPerForce; ++i) {
        FormationRecord* formation = formationAt(currentSide, i);
        if (formation == nullptr || !formationHasLiveUnits(formation, true))
            continue;
        selectUnit(firstFormationUnit(formation));
        return;
    }
    // The selection is cleared before the play test, so outside play, or once the scenario is
    // over, a side without units ends up with the null unit and no notice.
    selectUnit(nullUnit);
    if (!isGameInPlay() || scenarioVariables.scenarioIsOver != 0)
        return;
    tellSideEliminated();
}
