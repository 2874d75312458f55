// Putting a unit into a hex, with the guard against a stack of both forces, and the Moving status.
#include "engine/move_placement.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "combat/retreat.h"
#include "model/unit_relations.h"
#include "engine/move_stack_queries.h"
#include "base/game_host.h"
#include "model/hex_map.h"
#include "model/hex_stacks.h"
#include "model/movement_allowance.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include <vector>
#include "model/unit_classes.h"
#include "model/unit_table.h"

namespace {

// Links a unit into a hex's stack chain while keeping each stack to one force. placeUnitInHex asks
// wouldMixStacks first, and outside a replay a conflict goes to reportMixedStack, which ends in
// the hook held here or in an abort. Otherwise the unit leaves its old hex, becomes the new head,
// and enemies next to it are marked in contact. The status setters work apart from placement;
// setUnitMovingStatus changes the status through setWholeStatusTelling, so the same notification
// rule holds for both.
MixedStackExit& mixedStackExit()
{
    static MixedStackExit exit;
    return exit;
}

bool liftedOrFlying(const CUnitType* unit)
{
    const int status = unitStatus(unit);
    return status == kStatusAirTransported || status == kStatusHelicopterLifted || isAirUnit(unit);
}

std::string describe(const char* label, const CUnitType* unit)
{
    return std::string(label) + " " + std::string(unitName(unit)) + " (" + std::to_string(unit->column) + "/" +
           std::to_string(unit->row) + ")";
}

[[noreturn]] void endAfterMixedStack()
{
    if (mixedStackExit())
        mixedStackExit()();
    // A hook that returns must not let play go on over a broken stack.
    std::abort();
}

// Never returns normally, because endAfterMixedStack either leaves through the hook or aborts. The
// two debug saves bracket the removal of the other force's units, so they hold the stack before
// and after the repair.
void reportMixedStack(CUnitType* unit, CUnitType* top, int column, int row)
{
    GameHost& host = gameHost();
    host.logLine("General  :", describe("this", unit));
    host.logLine("General  :", describe("test", top));
    host.saveDebugGame("kq_debugBefore");
    const int otherForce = unitForce(top);
    // Collect first: lifting units off the map rewrites the chain being walked.
    std::vector<CUnitType*> others;
    forEachUnitInHex(column, row, [&](CUnitType* u) {
        if (unitForce(u) == otherForce)
            others.push_back(u);
    });
    for (CUnitType* other : others) {
        evaporateUnit(other, false, false);
        liftUnitFromHex(other, false, false);
    }
    host.saveDebugGame("kq_debugAfter");
    host.showNotice("SKIPPED GROUP 1", "Please send kq_debug file and crashLog to Orvik", "Thanks");
    endAfterMixedStack();
}

bool isAttackStatusCode(int status)
{
    return status == kStatusAttack || status == kStatusLimitedAttack || status == kStatusNuclearAttack ||
           status == kStatusBridgeAttack;
}

}  // namespace

// An empty function brings back the default, since endAfterMixedStack then goes straight to the
// abort.
void setMixedStackExit(MixedStackExit exit)
{
    mixedStackExit() = std::move(exit);
}

bool wouldMixStacks(const CUnitType* unit, int column, int row)
{
    if (!isUnitInTable(unit) || !isOnMap(column, row))
        return false;
    // The top unit speaks for the whole stack, which holds one force. A unit that is itself on top
    // is no conflict.
    const CUnitType* top = unitAt(hexUnitHead[hexIndex(column, row)]);
    return top != unit && isValidUnit(top) && isUnitOnMap(top) && unitHasEquipment(top) &&
           unitForce(top) != unitForce(unit) && !liftedOrFlying(unit) && !liftedOrFlying(top);
}

void placeUnitInHex(CUnitType* unit, int column, int row, bool redeploy, bool keepSelection)
{
    if (!isUnitInTable(unit) || !isOnMap(column, row))
        return;
    if (wouldMixStacks(unit, column, row) && programState != kStateReplay) {
        reportMixedStack(unit, unitAt(hexUnitHead[hexIndex(column, row)]), column, row);
        return;
    }

    // The lift must come before the head is read: for a unit put back into its own hex the old
    // head could be the unit itself, and its next link would point to itself.
    if (isOnMap(unit->column, unit->row))
        liftUnitFromHex(unit, false, false);
    unit->column = column;
    unit->row = row;
    unit->targetColumn = kOffMap;
    std::int16_t& head = hexUnitHead[hexIndex(column, row)];
    unit->next = head;
    head = static_cast<std::int16_t>(getUnitIndex(unit));
    // Holds only when redeploy is false and keepSelection is true.
    if (!redeploy && redeploy != keepSelection)
        findStackHead(unit);

    markAdjacentEnemyContact(column, row, 1 - unitForce(unit));
}

void setWholeStatusTelling(CUnitType* unit, int status)
{
    // Read before the write, because the notification depends on the status being left.
    const int old = unitStatus(unit);
    unitStatusWord(unit) = static_cast<std::uint32_t>(status);
    if (isAttackStatusCode(old) || isAirUnit(unit) || isHelicopterUnit(unit))
        notifyUnitChanged(getUnitIndex(unit));
}

void setUnitMovingStatus(CUnitType* unit, int percent)
{
    if (!isValidUnit(unit) || !unitHasEquipment(unit))
        return;
    const int status = unitStatus(unit) == kStatusRetreated ? kStatusRetreated : kStatusMoving;
    if (unitStatus(unit) != status)
        setWholeStatusTelling(unit, status);
    const long long oldLeft = unit->movementLeft;
    // At least 1, so that a unit without an earlier allowance does not divide by zero.
    const long long oldFull = std::max(1, unit->fullMovement);
    const long long allowance = computeUnitMovementAllowance(unit);
    unit->fullMovement = static_cast<int>(allowance);
    // Each division truncates: 5 left of 12 at 100 percent with a new allowance of 8 gives 500 /
    // 12 = 41, then 328 / 100 = 3.
    unit->movementLeft = static_cast<int>(oldLeft * percent / oldFull * allowance / 100);
}
