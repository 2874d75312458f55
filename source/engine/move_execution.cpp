// Carrying out the move of the selected unit, or of the group stacked with it, along its route.
#include "engine/move_execution.h"

#include <vector>

#include "engine/move_placement.h"
#include "engine/move_preview.h"
#include "engine/unit_facing.h"
#include "engine/unit_selection.h"
#include "model/hex_stack_links.h"
#include "base/game_host.h"
#include "model/hex_map.h"
#include "model/hex_stack_queries.h"
#include "model/hex_stacks.h"
#include "model/lift_log.h"
#include "model/program_state.h"
#include "model/shell_settings.h"
#include "model/transport.h"
#include "model/unit_classes.h"
#include "model/unit_record.h"
#include "model/unit_table.h"

namespace {

constexpr int kClassNaval = 7;
constexpr int kClassAir = 8;
constexpr int kClassNavalAir = 9;
constexpr int kClassAirborne = 12;
constexpr int kClassSeaborne = 14;
constexpr int kNavalAirBasing = 3;

// Classes 1 to 4 move together, and so do the two air classes. Any other class gets a number of
// its own, so it matches only itself: 7 gives 107 and 14 gives 114, which is why gatherMoveGroup
// needs a separate test to join the two naval classes.
int movementGroupOf(int movementClass)
{
    if (movementClass >= 1 && movementClass <= 4)
        return 1;
    if (movementClass == kClassAir || movementClass == kClassNavalAir)
        return 2;
    return 100 + movementClass;
}

bool isNavalClass(int movementClass)
{
    return movementClass == kClassNaval || movementClass == kClassSeaborne;
}

bool isHelicopterMover(const CUnitType* unit)
{
    return isAttackHelicopterUnit(unit) || isTransportHelicopterUnit(unit) || isReconHelicopterUnit(unit);
}

bool formationLetsMove(const CUnitType* unit)
{
    const FormationRecord* formation = getUnitFormation(unit);
    return formation != nullptr && formation->state == 1;
}

bool standsOn(const CUnitType* unit, const PathStep& step)
{
    return unit->column == step.column && unit->row == step.row;
}

// The move loops ask this again at each step, which skips both the empty places of a group and
// units that lost their last equipment on the way.
bool isLive(const CUnitType* unit)
{
    return isUnitInTable(unit) && unitHasEquipment(unit);
}

// Starts a new lift: the log of the previous one is emptied and the current hex is noted as the
// origin, so this has to run before the unit leaves its hex.
void liftHelicopter(CUnitType* unit)
{
    for (LiftLogEntry& entry : liftLog.entries)
        entry.unit = kNoUnit;
    liftOrigin.column = unit->column;
    liftOrigin.row = unit->row;
    setWholeStatusTelling(unit, kStatusHelicopterLifted);
}

}  // namespace

bool confirmAbandonFixedWeapons(CUnitType* unit)
{
    if (isStaticUnit(unit, true))
        return false;
    // The stricter call above has already refused units that cannot move at all. What remains is a
    // unit held only by its fixed weapons, and that is the player's choice.
    if (!isStaticUnit(unit, false))
        return true;
    return gameHost().askYesNo("FIXED UNIT", "Abandon all|fixed weapons|to move?");
}

void gatherMoveGroup(int column, int row, int moveKind, MoveGroup& group)
{
    group.fill(nullUnit);
    if (!isOnMap(column, row))
        return;
    CUnitType* first = unitAt(hexUnitHead[hexIndex(column, row)]);
    // The top unit goes in without any of the tests below. moveSelectedUnitTo has brought the
    // selected unit to the top and checked it beforehand.
    group[0] = first;
    if (moveKind != kMoveGroup || !isUnitInTable(first))
        return;
    const int firstClass = getUnitMovementClass(first, false);
    CUnitType* unit = first;
    // The place number advances with the stack, not with the units that join. A unit that stays
    // behind leaves a null unit in its place, so the group can have gaps, and users must test each
    // place instead of stopping at the first empty one.
    for (int place = 1; place < kMoveGroupSize; ++place) {
        unit = getNextUnitInHex(unit);
        if (!isUnitInTable(unit))
            break;
        const int movementClass = getUnitMovementClass(unit, false);
        const int status = unitStatus(unit);
        // The question about fixed weapons comes last in the chain, so the player is asked only
        // about units that could otherwise join. A refusal leaves that unit behind without
        // cancelling the move.
        const bool joins = movementGroupOf(movementClass) == movementGroupOf(firstClass) && isActiveOnMap(unit) &&
                           status != kStatusAttack && status != kStatusLimitedAttack && formationLetsMove(unit) &&
                           confirmAbandonFixedWeapons(unit);
        // Naval and seaborne units join each other whatever their status or formation state.
        if (joins || (isNavalClass(movementClass) && isNavalClass(firstClass)))
            group[place] = unit;
    }
}

bool moveGroupAlongPath(MoveProgress& progress, int toColumn, int toRow, MoveGroup& group, bool& stopped,
                        const PathStep* route, int length, bool computerInterrupt)
{
    stopped = false;
    bool answer = false;
    if (length < 2)
        return false;
    // Counted before anything moves, because the number in the start hex falls as soon as units
    // leave it.
    const int navalAirAtStart = countNavalAirUnitsInHex(route[0].column, route[0].row);
    const bool airborne = getUnitMovementClass(selectedUnit, false) == kClassAirborne;
    const int selectedColumn = selectedUnit->column;
    const int selectedRow = selectedUnit->row;
    if (airborne)
        dropUnliftableEquipment(group[0], 2);
    // For other classes this starts as true, which skips the airborne follow-up after each entry.
    bool airborneHandled = !airborne;

    // Unit j takes step n - j in round n. In round 3 the leader enters step 3, the second unit
    // step 2 and the third step 1. The extra rounds past the route's length let the last places
    // finish: with 3 entries, place 8 takes its last step, 2, in round 10.
    for (int n = 1; n < length + kMoveGroupSize; ++n) {
        for (int j = 0; j < kMoveGroupSize; ++j) {
            const int k = n - j;
            CUnitType* unit = group[j];
            // The range test on k has to precede standsOn, which reads route[k - 1]. A unit that
            // was refused a hex no longer stands on the step its next round expects, so it drops
            // out without a flag of its own.
            if (k <= 0 || k >= length || !isLive(unit) || !standsOn(unit, route[k - 1]))
                continue;
            const PathStep& step = route[k];
            const bool finalStep = step.column == toColumn && step.row == toRow;
            // Each entry overwrites the answer, so the caller gets the result of the last entry
            // made by any unit.
            answer = resolveHexEntry(progress, unit, step.column, step.row, kEntryMoving, finalStep, computerInterrupt,
                                     navalAirAtStart) != 0;
            // The stop is only reported here. The loop goes on, and units behind still take their
            // steps.
            if (progress.stopRequested)
                stopped = true;
            if (airborneHandled)
                continue;
            if (!unitHasEquipment(unit)) {
                gameHost().redrawHex(step.column, step.row);
                gameHost().redrawHex(route[k - 1].column, route[k - 1].row);
            } else if (!finalStep && unitStatus(unit) != kStatusAirTransported) {
                // Dropped short of the target: back to the start, spent and reorganizing.
                placeUnitInHex(unit, selectedColumn, selectedRow, false, false);
                gameHost().redrawHex(step.column, step.row);
                gameHost().redrawHex(selectedColumn, selectedRow);
                // Back on the start hex, the unit no longer matches the previous step of the
                // route, so later rounds pass it over.
                unit->movementLeft = 0;
                setWholeStatusTelling(unit, kStatusReorganizing);
                airborneHandled = true;
            }
        }
    }
    return answer;
}

bool moveNavalGroupAlongPath(MoveProgress& progress, int toColumn, int toRow, MoveGroup& group, bool& stopped,
                             const PathStep* route, int length, bool computerInterrupt)
{
    stopped = false;
    bool answer = false;
    int members = 0;
    for (CUnitType* unit : group)
        if (isLive(unit))
            ++members;
    if (members == 0 || length < 2)
        return false;
    // The force is taken from the first place, which stands for the whole group in the stacking
    // test.
    const int force = unitForce(group[0]);
    const int navalAirAtStart = countNavalAirUnitsInHex(route[0].column, route[0].row);

    for (int k = 1; k < length; ++k) {
        const PathStep& step = route[k];
        bool together = true;
        // One live ship that failed to enter the last hex halts all of them, so the group is not
        // drawn further apart.
        for (CUnitType* unit : group)
            if (isLive(unit) && !standsOn(unit, route[k - 1]))
                together = false;
        if (!together)
            break;
        const HexRef hex = makeHexRef(step.column, step.row);
        // In a hex with neither deep nor shallow water the whole group must fit within nine units:
        // 5 already there and 4 arriving may enter, 6 and 4 may not. The test is made before the
        // first ship enters, so the group is not split by a full hex.
        if (!hex.hexHasDeepWater() && !hex.hexHasShallowWater() &&
            countHexStackOfSide(step.column, step.row, force) + members > 9)
            break;
        const bool finalStep = step.column == toColumn && step.row == toRow;
        for (int j = 0; j < kMoveGroupSize; ++j) {
            CUnitType* unit = group[j];
            if (!isLive(unit))
                continue;
            int mode = kEntryMoving;
            if (members > 1) {
                bool followed = false;
                // Only later places count as followers, because units enter in the order of the
                // group and earlier ones are already through.
                for (int later = j + 1; later < kMoveGroupSize; ++later) {
                    const CUnitType* next = group[later];
                    if (!isLive(next))
                        continue;
                    const int nextClass = getUnitMovementClass(next, false);
                    if (isNavalClass(nextClass))
                        followed = true;
                    // An air unit counts as a follower only if the hex ahead or the hex it stands
                    // in has naval air capacity.
                    if ((nextClass == kClassAir || nextClass == kClassNavalAir) &&
                        (hexNavalAirCapacity(step.column, step.row, kNavalAirBasing) > 0 ||
                         hexNavalAirCapacity(next->column, next->row, kNavalAirBasing) > 0))
                        followed = true;
                }
                mode = followed ? kEntryShipFollowed : kEntryShipLast;
            }
            // Cleared before each entry, so a request from a ship that still has followers does
            // not carry over to them. The group halts only on a request from a lone unit or from
            // one with none after it.
            progress.stopRequested = false;
            answer = resolveHexEntry(progress, unit, step.column, step.row, mode, finalStep, computerInterrupt,
                                     navalAirAtStart) != 0;
            if (progress.stopRequested && (mode == kEntryMoving || mode == kEntryShipLast)) {
                stopped = true;
                return answer;
            }
        }
        // Units can be lost on entry, so the count is renewed for the next step's stacking test
        // and modes. A group of two that loses one goes on in kEntryMoving.
        members = 0;
        for (CUnitType* unit : group)
            if (isLive(unit))
                ++members;
    }
    return answer;
}

bool moveSelectedUnitTo(int toColumn, int toRow, bool selectAfter, int moveKind, bool computerInterrupt)
{
    CUnitType* unit = selectedUnit;
    if (!isValidUnit(unit) || !isUnitOnMap(unit) || !unitHasEquipment(unit) || moveKind == kMoveNothing)
        return false;
    // Asked before anything is changed, so a refusal leaves the unit and the route as they were.
    if (!confirmAbandonFixedWeapons(unit))
        return false;
    GameHost& host = gameHost();
    clearPlannedPath();
    if (isHelicopterMover(unit) && unitStatus(unit) != kStatusHelicopterLifted && !isUnitEmbarked(unit))
        liftHelicopter(unit);
    // Kept because the unit's own position changes during the move, while the hex it left still
    // has to be redrawn and searched for the next unit to select.
    const int startColumn = unit->column;
    const int startRow = unit->row;
    // A helicopter has already been lifted at this point, even when the target is its own hex.
    if (toColumn == startColumn && toRow == startRow)
        return false;

    bool answer = false;
    // A second entry on the map means there is a route. A forced move enters regardless; with no
    // second entry the copied route has length 1, and both group functions return false for it.
    if (pathStepList.entry[1].column < kOffMap || moveKind == kMoveForced) {
        std::vector<PathStep> route;
        for (int entry = 0; entry < kPathStepsRead; ++entry) {
            // The first entry is taken without this test, so the route always holds at least one
            // entry.
            if (entry > 0 && pathStepList.entry[entry].column >= kOffMap)
                break;
            route.push_back(pathStepList.entry[entry]);
        }
        // The group is gathered from the top of the stack: the selected unit leads it.
        bringUnitToTopOfStack(unit, false);
        MoveGroup group;
        gatherMoveGroup(startColumn, startRow, moveKind, group);
        MoveProgress progress;
        bool stopped = false;
        const int length = static_cast<int>(route.size());
        // The class of the top unit alone decides how the whole group moves.
        if (isNavalClass(getUnitMovementClass(group[0], false)))
            answer = moveNavalGroupAlongPath(progress, toColumn, toRow, group, stopped, route.data(), length,
                                             computerInterrupt);
        else
            answer = moveGroupAlongPath(progress, toColumn, toRow, group, stopped, route.data(), length,
                                        computerInterrupt);
        for (CUnitType* member : group)
            if (isLive(member) && !isSeagoingNavalUnit(member))
                setUnitFacing(member, kFacingChosenAnew);
        // Units arriving later can end up above the selected unit, so it is brought back to the
        // top of whichever hex it reached.
        if (isUnitOnMap(unit) && findStackHead(unit) != unit)
            bringUnitToTopOfStack(unit, false);
    } else {
        host.redrawHex(startColumn, startRow);
    }

    if (moveDisplayOptions.progressMessages)
        host.redraw(RedrawRequest::UnitPanels);
    // An off-map start marks the route as used up. It is kept only after an overrun attempt, which
    // still needs it.
    if (!answer)
        pathStepList.entry[0].column = kOffMap;
    if (moveKind != kMoveForced) {
        host.redrawHex(startColumn, startRow);
        // The selection passes to the unit now on top of the start hex, if one with equipment is
        // left there.
        if (selectAfter) {
            CUnitType* top = unitAt(hexUnitHead[hexIndex(startColumn, startRow)]);
            if (isValidUnit(top) && isUnitOnMap(top) && unitHasEquipment(top))
                selectUnit(top);
        }
    }
    host.presentScreen();
    host.redraw(RedrawRequest::SelectedHexBlock);
    // Set on this path even if no unit got anywhere, since the checks that return early are all
    // above.
    gameChangedMark = true;
    host.postGameMessage(GameMessage::RefreshAfterMove);
    return answer;
}
