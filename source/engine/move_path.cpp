// The route of a unit to a hex: finding it into the global step list, pricing it, asking whether
// a unit can still get there this turn, and the queries on the planned route.
#include "engine/move_path.h"

#include <algorithm>
#include <cstdint>

#include "engine/move_rules.h"
#include "engine/movement_costs.h"
#include "engine/turn_state.h"
#include "engine/unit_paths.h"
#include "model/attack_orders.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/hex_stack_queries.h"
#include "model/hex_stacks.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/unit_classes.h"
#include "model/unit_record.h"
#include "model/unit_table.h"

namespace {

constexpr int kClassNaval = 7;
constexpr int kClassAir = 8;
constexpr int kClassNavalAir = 9;
constexpr int kClassRailroad = 11;
constexpr int kClassAirborne = 12;
constexpr int kClassAirmobile = 13;
constexpr int kClassSeaborne = 14;
constexpr int kLongestRoute = 992;

bool isHelicopterMover(const CUnitType* unit)
{
    return isAttackHelicopterUnit(unit) || isTransportHelicopterUnit(unit) || isReconHelicopterUnit(unit);
}

// An off-map column ends the route, so readers find its length by searching for this entry and not
// from a stored count.
bool isTerminator(const PathStep& step)
{
    return step.column >= kOffMap;
}

// The straight line of an air move, one point a step.
bool writeAirLine(int fromColumn, int fromRow, int toColumn, int toRow)
{
    int line[kLongestRoute + 1][2];
    const int count = hexLineBetween(fromColumn, fromRow, toColumn, toRow, line, kLongestRoute + 1);
    int entry = 1;
    // Index 0 of the line is the start hex, which already stands in entry 0. A line of 4 hexes
    // fills entries 1 to 3 and puts the terminator in entry 4.
    for (int i = 1; i < count; ++i, ++entry)
        pathStepList.entry[entry] = {static_cast<std::int16_t>(line[i][0]), static_cast<std::int16_t>(line[i][1]), 1};
    pathStepList.entry[entry] = {kOffMap, kOffMap, kImpassable};
    return true;
}

}  // namespace

// A unit without a formation may not move.
bool formationAllowsMove(const CUnitType* unit)
{
    const FormationRecord* formation = getUnitFormation(unit);
    return formation != nullptr && formation->state == 1;
}

bool computeMovePath(int fromColumn, int fromRow, int toColumn, int toRow, CUnitType* unit, bool enemyTest,
                     int pathKind)
{
    // The list is reset before any test, so an early refusal leaves a start and a terminator
    // instead of the previous route. checkUnitEntry relies on this when it looks at entry 1.
    pathStepList.entry[0] = {static_cast<std::int16_t>(fromColumn), static_cast<std::int16_t>(fromRow), 0};
    pathStepList.entry[1] = {kOffMap, kOffMap, kImpassable};
    if (!isUnitInTable(unit) || !isOnMap(fromColumn, fromRow) || !isOnMap(toColumn, toRow))
        return false;
    const int force = unitForce(unit);
    const int distance = hexDistance(fromColumn, fromRow, toColumn, toRow);
    int budget = unit->movementLeft;
    // Twice the distance always passes the test below, so in play a computer-run side gets a route
    // however little movement is left. For a player, 5 points left and a distance of 6 is refused
    // before any search.
    if (isGameInPlay() && (isComputerSide(force, false) || computerTakeover != 0))
        budget = 2 * distance;
    if (budget < distance)
        return false;

    const int movementClass = getUnitMovementClass(unit, false);
    switch (movementClass) {
    case kClassNaval:
    case kClassSeaborne:
        return navalUnitPathTo(fromColumn, fromRow, toColumn, toRow, force, unit, enemyTest);
    case kClassAir:
    case kClassNavalAir:
    case kClassAirborne:
        // The target must have room for one more unit of the force under the limit of nine; the
        // hexes in between are not checked for air moves.
        if (countHexStackOfSide(toColumn, toRow, force) >= 9)
            return false;
        if (movementClass == kClassAir && !hexHasAirBaseRoom(toColumn, toRow, unit))
            return false;
        if (movementClass == kClassNavalAir && !navalAirHasRoom(toColumn, toRow, unit))
            return false;
        if (movementClass == kClassAirborne) {
            // Other airborne units may drop on a hex of either owner, but a headquarters only on
            // its own force's.
            if (isHeadquartersUnit(unit) && hexOwner(toColumn, toRow) != force)
                return false;
            if (!makeHexRef(toColumn, toRow).hexAllowsLandMovement())
                return false;
        }
        return writeAirLine(fromColumn, fromRow, toColumn, toRow);
    case kClassRailroad:
        if (!makeHexRef(toColumn, toRow).hexHasRail())
            return false;
        break;
    case kClassAirmobile:
        // The owner test applies only to helicopters of this class; its other units go on to the
        // land search.
        if (isHelicopterMover(unit) && hexOwner(toColumn, toRow) != force)
            return false;
        break;
    default:
        break;
    }
    return landUnitPathTo(landUnitPathForKind(pathKind), fromColumn, fromRow, toColumn, toRow, force, unit, enemyTest,
                          pathKind);
}

// Besides adding up, this writes kImpassable into the cost of the entry that ends the route, so it
// changes the global list.
int sumPathCost(bool blockedAsTotal)
{
    long long sum = 0;
    int entry = 1;
    for (; entry < kPathStepsRead && !isTerminator(pathStepList.entry[entry]); ++entry) {
        // A blocked step replaces the sum so far instead of adding to it, but later steps are
        // added on top. Costs of 2, 3 and a blocked step give exactly kBlockedByEnemy.
        if (blockedAsTotal && pathStepList.entry[entry].cost == kBlockedByEnemy)
            sum = kBlockedByEnemy;
        else
            sum += pathStepList.entry[entry].cost;
    }
    pathStepList.entry[entry].cost = kImpassable;
    return static_cast<int>(std::min<long long>(sum, 2147483647LL));
}

bool checkUnitEntry(CUnitType* unit, int column, int row, bool ownHexAnswer)
{
    if (scenarioVariables.scenarioIsOver != 0 || !isValidUnit(unit) || !unitHasEquipment(unit) ||
        hasAttackOrder(unit) || !formationAllowsMove(unit) || !isOnMap(column, row))
        return false;
    const int force = unitForce(unit);
    const int movementClass = getUnitMovementClass(unit, false);
    if (isAirUnit(unit) && (makeHexRef(column, row).isExclusionZoneHex() || makeHexRef(unit->column, unit->row).isExclusionZoneHex()))
        return false;
    if ((movementClass == kClassNaval || movementClass == kClassSeaborne) && makeHexRef(column, row).hexHasWater()) {
        int count = countHexStackOfSide(column, row, force);
        // Naval aircraft in the ship's hex follow its carriers, so they count against the target
        // as well: 6 units there and 3 aircraft here make 9, and the entry is refused.
        if (countUsableCarriers(unit) >= 1)
            count += countNavalAirUnitsInHex(unit->column, unit->row);
        if (count >= 9)
            return false;
    }
    // The unit's own hex gets the caller's answer only after the tests above, so an attack order
    // or a locked formation still refuses it.
    if (column == unit->column && row == unit->row)
        return ownHexAnswer;
    const bool embarked = isStatus23Unit(unit);
    if (embarked) {
        // A failed search does not refuse by itself. If it wrote at least one step, the cost test
        // and isPathDestination decide.
        if (!computeMovePath(unit->column, unit->row, column, row, unit, true, kPathKindEmbarked) &&
            isTerminator(pathStepList.entry[1]))
            return false;
        // Embarked units count a blocked step as a total, and the final test below may then accept
        // a blocked last hex; other units get neither.
        if (sumPathCost(true) > unit->movementLeft)
            return false;
    } else {
        if (!computeMovePath(unit->column, unit->row, column, row, unit, true, kPathKindOrdinary) &&
            isTerminator(pathStepList.entry[1]))
            return false;
        if (sumPathCost(false) > unit->movementLeft)
            return false;
    }
    return isPathDestination(column, row, embarked);
}

PathStep pathStepAtCost(int points)
{
    int entry = 0;
    long long sum = 0;
    // The sum is tested before the next step is added, so the answer is the first step that goes
    // beyond the points, or the last step of a shorter route. With costs 2, 3 and 4, both 2 and 4
    // points give the second step and 5 points the third; a negative number gives the start.
    while (entry + 1 < kPathStepsRead && !isTerminator(pathStepList.entry[entry + 1]) && sum <= points) {
        ++entry;
        sum += pathStepList.entry[entry].cost;
    }
    return pathStepList.entry[entry];
}

bool isPathDestination(int column, int row, bool acceptBlocked)
{
    int last = 0;
    while (last + 1 < kPathStepsRead && !isTerminator(pathStepList.entry[last + 1]))
        ++last;
    const PathStep& end = pathStepList.entry[last];
    // A route that breaks off early ends on another hex, which is how a partial path is told from
    // a complete one.
    if (end.column != column || end.row != row)
        return false;
    if (end.cost < kImpassable)
        return true;
    // A blocked last hex is accepted only if the step before it can be entered, so the unit can at
    // least come up next to it. On a one-step route that is the start entry, which computeMovePath
    // gives a cost of 0.
    return acceptBlocked && last >= 1 && pathStepList.entry[last - 1].cost < kImpassable;
}
