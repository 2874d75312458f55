// Routes of moving units: the land unit and naval unit path objects and their entry points.
#include "engine/unit_paths.h"

#include <algorithm>
#include <cstdint>

#include "engine/connection_paths.h"
#include "engine/path_search_loop.h"
#include "engine/path_step_list.h"
#include "engine/spotting.h"
#include "engine/turn_sequence.h"
#include "engine/turn_state.h"
#include "files/game_load_resets.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/hex_stacks.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/unit_classes.h"
#include "model/unit_strength.h"
#include "model/unit_table.h"

namespace {

constexpr int kClassNaval = 7;
constexpr int kClassRiverine = 10;
constexpr int kClassSeaborne = 14;
// Nine units of one force fill a hex.
constexpr int kFullStack = 9;

MoveCost sameCosts(int cost)
{
    const auto c = static_cast<std::int16_t>(cost);
    return {c, c, c, 0};
}

std::int16_t wrap16(int value)
{
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
}

const CUnitType* orNullUnit(const CUnitType* unit)
{
    return unit != nullptr ? unit : nullUnit;
}

bool isPortHex(const HexRef& hex)
{
    return hex.isPlayableHex() && (hex.tile->conditionFlags & kHexAnchorage) != 0;
}

int hexOwner(const HexRef& hex)
{
    return hex.tile->ownerAndWeather & kHexOwnerForce2;
}

const CUnitType* topUnit(int column, int row)
{
    return unitAt(hexUnitHead[hexIndex(column, row)]);
}

bool enemyStackIn(int column, int row, int force)
{
    const CUnitType* top = topUnit(column, row);
    return isValidUnit(top) && unitForce(top) == 1 - force;
}

int countForceUnits(int column, int row, int force)
{
    int count = 0;
    forEachUnitInHex(column, row, [&](CUnitType* unit) {
        if (unitForce(unit) == force)
            ++count;
    });
    return count;
}

// Ships pay more to search through a seen enemy's water, so routes go round it when they can.
bool shipsAvoid(int column, int row, int force, int movementClass)
{
    if (!isNavalMovementClass(movementClass))
        return false;
    const HexRef hex = makeHexRef(column, row);
    return (hex.hexHasDeepWater() || isPortHex(hex)) && enemyStackIn(column, row, force) && hex.isOpenToForce(force);
}

// The computer's units may plan past the movement left: it moves them over several turns.
bool plannedByComputer(int force)
{
    return isGameInPlay() && (isComputerSide(force) || computerTakeover != 0);
}

// Cuts the route before its first exclusion-zone hex.
void cutAtExclusionZone()
{
    for (int entry = 1; entry < kPathStepsRead; ++entry) {
        const PathStep& step = pathStepList.entry[entry];
        if (step.column == kRouteEndColumn)
            return;
        if (step.cost == kExclusionZoneCost) {
            endPathStepListAt(entry);
            return;
        }
    }
}

bool sameRemembered(const RememberedPathSearch& r, int startColumn, int startRow, const CUnitType* unit,
                    bool enemyTest, int movementClass, int pathKind)
{
    return r.valid == 1 && r.startColumn == startColumn && r.startRow == startRow && r.unit == unit &&
           r.enemyTest == (enemyTest ? 1 : 0) && r.movementClass == movementClass && r.pathKind == pathKind;
}

// The common steps of the two unit entry points. The remembered search is reused for any goal it
// closed while the start, unit, class, enemy test and kind are the same. Every hex entry drops it
// (the entry check's yes must hold for the move); a change of the map made otherwise, such as
// terrain edited, is not noticed.
bool unitPathTo(CQRPath& path, int startColumn, int startRow, int goalColumn, int goalRow, int force,
                const CUnitType* unit, bool enemyTest, int pathKind, bool withRecon)
{
    if (!isOnMap(startColumn, startRow) || !isOnMap(goalColumn, goalRow)) {
        endPathStepListAt(1);
        return false;
    }
    unit = orNullUnit(unit);
    const int movementClass = getUnitMovementClass(unit, false);
    const int recon = withRecon ? getUnitStrength(unit, kStrengthReconnaissance, kModePlain, 0, 0) : 0;
    RememberedPathSearch& remembered = path.remembered;
    bool reached;
    // The remembered search first: asking whether it closed the goal may expand its kept tail.
    if (sameRemembered(remembered, startColumn, startRow, unit, enemyTest, movementClass, pathKind) &&
        path.isClosed(goalColumn, goalRow)) {
        reached = path.replayResultPath(force, startColumn, startRow, goalColumn, goalRow, enemyTest);
    } else {
        int limit = unit->movementLeft;
        if (plannedByComputer(force))
            limit = std::max(limit, 2 * hexDistance(startColumn, startRow, goalColumn, goalRow));
        PathSearchRequest request;
        request.startColumn = startColumn;
        request.startRow = startRow;
        request.goalColumn = goalColumn;
        request.goalRow = goalRow;
        request.force = force;
        request.unit = unit;
        request.pathKind = pathKind;
        request.movementClass = movementClass;
        request.zocPercent = recon;
        request.enemyTest = enemyTest;
        request.buildRoute = true;
        request.costLimit = limit;
        reached = path.search(request);
        remembered.startColumn = static_cast<std::int16_t>(startColumn);
        remembered.startRow = static_cast<std::int16_t>(startRow);
        remembered.unit = unit;
        remembered.valid = 1;
        remembered.enemyTest = enemyTest ? 1 : 0;
        remembered.movementClass = movementClass;
        remembered.pathKind = pathKind;
    }
    remembered.goalColumn = static_cast<std::int16_t>(goalColumn);
    remembered.goalRow = static_cast<std::int16_t>(goalRow);
    cutAtExclusionZone();
    return reached;
}

}  // namespace

namespace {

// The search cost of a land unit's step: twice the effective cost; a unit of a naval class pays
// the effective cost in deep water and ports, eight times it into a seen enemy's.
inline MoveCost withLandSearchCost(MoveCost step, int toColumn, int toRow, const PathSearchRequest& request)
{
    if (isSpecialCost(step.cost))
        return step;
    if (isNavalMovementClass(request.movementClass)) [[unlikely]] {
        const HexRef to = makeHexRef(toColumn, toRow);
        if (to.hexHasDeepWater() || isPortHex(to)) {
            step.searchCost = shipsAvoid(toColumn, toRow, request.force, request.movementClass)
                                  ? wrap16(8 * step.effectiveCost)
                                  : step.effectiveCost;
            return step;
        }
    }
    step.searchCost = wrap16(2 * step.effectiveCost);
    return step;
}

// The steps of a land unit's route search as stepCost prices them; the neighbours the loop offers
// are adjacent, so only the map's bounds are checked. The steps are settled at the first one that
// reaches the price, where stepCost would first ask it.
class LandRouteSteps {
public:
    void expanding(int column, int row)
    {
        if (state_ == State::Kept)
            prefetchLandSearchSteps(column, row);
    }
    MoveCost operator()(int fromColumn, int fromRow, int toColumn, int toRow, int side,
                        const PathSearchRequest& request, int& /*tier*/, int spentBefore)
    {
        if (!isOnMap(toColumn, toRow))
            return sameCosts(kImpassable);
        if (state_ == State::NotBegun)
            state_ = beginLandSearchSteps(request.unit, request.force, request.enemyTest, request.movementClass,
                                          request.zocPercent)
                         ? State::Kept
                         : State::Fresh;
        const MoveCost step =
            state_ == State::Kept
                ? landSearchStep(fromColumn, fromRow, toColumn, toRow, side, spentBefore)
                : landMoveCostInSearch(fromColumn, fromRow, toColumn, toRow, request.unit, request.force,
                                       request.enemyTest, request.movementClass, request.zocPercent, spentBefore);
        return withLandSearchCost(step, toColumn, toRow, request);
    }

private:
    enum class State : std::uint8_t { NotBegun, Kept, Fresh };
    State state_ = State::NotBegun;
};

}  // namespace

MoveCost CQRLandUnitPath::stepCost(int fromColumn, int fromRow, int toColumn, int toRow,
                                   const PathSearchRequest& request, int& /*tier*/, int spentBefore)
{
    if (!isOnMap(toColumn, toRow) || !areHexesAdjacent(fromColumn, fromRow, toColumn, toRow))
        return sameCosts(kImpassable);
    return withLandSearchCost(landMoveCostInSearch(fromColumn, fromRow, toColumn, toRow, request.unit, request.force,
                                                   request.enemyTest, request.movementClass, request.zocPercent,
                                                   spentBefore),
                              toColumn, toRow, request);
}

bool CQRLandUnitPath::neverEntered(int column, int row, const PathSearchRequest& request) const
{
    return everyLandEntrySpecial(column, row, orNullUnit(request.unit), request.force, request.enemyTest,
                                 request.movementClass);
}

void CQRLandUnitPath::runSearchLoop(const PathSearchRequest& request)
{
    LandRouteSteps steps;
    runSearchPriced(request, steps);
}

MoveCost CQRNavalUnitPath::stepCost(int fromColumn, int fromRow, int toColumn, int toRow,
                                    const PathSearchRequest& request, int& /*tier*/, int /*spentBefore*/)
{
    if (!isOnMap(toColumn, toRow) || !areHexesAdjacent(fromColumn, fromRow, toColumn, toRow))
        return sameCosts(kImpassable);
    const int cost = navalMoveCost(fromColumn, fromRow, toColumn, toRow, request.unit, request.force,
                                   request.enemyTest, request.movementClass);
    MoveCost step = sameCosts(cost);
    if (!isSpecialCost(cost) && shipsAvoid(toColumn, toRow, request.force, request.movementClass))
        step.searchCost = wrap16(8 * cost);
    return step;
}

int navalMoveCost(int fromColumn, int fromRow, int toColumn, int toRow, const CUnitType* unit, int force,
                  bool enemyTest, int movementClass)
{
    unit = orNullUnit(unit);
    // 1.
    if (!isValidUnit(unit) || !unitHasEquipment(unit) || force < 0 || force > 1)
        return kImpassable;
    // 4 (first, so that no tile is read off the map).
    if (!isOnMap(fromColumn, fromRow) || !isOnMap(toColumn, toRow) ||
        !areHexesAdjacent(fromColumn, fromRow, toColumn, toRow))
        return kImpassable;
    const HexRef to = makeHexRef(toColumn, toRow);
    const int enemy = 1 - force;
    // 2. No entering enemy waters during a cease-fire.
    if (scenarioVariables.ceaseFire != 0 && hexOwner(to) == enemy)
        return kImpassable;
    // 3. Movement left; the retreated and routed always have a point to flee with.
    if (unit->movementLeft <= 0) {
        const int status = unitStatus(unit);
        if (!((status == kStatusRetreated || status == kStatusRouted) && unit->fullMovement > 0))
            return kImpassable;
    }
    const int cls = movementClass != 0 ? movementClass : getUnitMovementClass(unit, false);
    // 5.
    if ((to.tile->turnState & (kHexExclusionZone1 | kHexExclusionZone2)) != 0 || !to.isPlayableHex())
        return kImpassable;
    // 6. The occupant.
    const bool seen = (to.tile->sideMarks & kSpotFull[force]) != 0;
    const CUnitType* occupant = topUnit(toColumn, toRow);
    if (unitHasEquipment(occupant)) {
        if (unitForce(occupant) == force) {
            if (countForceUnits(toColumn, toRow, force) >= kFullStack)
                return kImpassable;
        } else if (enemyTest && seen) {
            if (cls == kClassNaval || cls == kClassSeaborne)
                return !to.hexHasDeepWater() && isWaterBarrierHex(to) ? kBlockedByEnemy : kImpassable;
            if (cls == kClassRiverine)
                return kImpassable;
            return kBlockedByEnemy;
        }
    }
    // 7. Ships sail deep water and into ports.
    if (cls != kClassNaval && cls != kClassSeaborne)
        return kImpassable;
    if (to.hexHasDeepWater())
        return 1;
    if (to.hexHasShallowWater())
        return kImpassable;
    if (isPortHex(to)) {
        if (enemyTest && hexOwner(to) == enemy && (!seen || enemyStackIn(toColumn, toRow, force)))
            return kBlockedByEnemy;
        return 1;
    }
    return kImpassable;
}

CQRLandUnitPath& landUnitPathForKind(int pathKind)
{
    static CQRLandUnitPath paths[4];
    switch (pathKind) {
    case 3:
        return paths[0];
    case 4:
        return paths[1];
    case 5:
        return paths[2];
    default:
        return paths[3];
    }
}

CQRNavalUnitPath& navalUnitPath()
{
    static CQRNavalUnitPath path;
    return path;
}

bool landUnitPathTo(CQRLandUnitPath& path, int startColumn, int startRow, int goalColumn, int goalRow, int force,
                    const CUnitType* unit, bool enemyTest, int pathKind)
{
    return unitPathTo(path, startColumn, startRow, goalColumn, goalRow, force, unit, enemyTest, pathKind, true);
}

bool navalUnitPathTo(int startColumn, int startRow, int goalColumn, int goalRow, int force, const CUnitType* unit,
                     bool enemyTest)
{
    return unitPathTo(navalUnitPath(), startColumn, startRow, goalColumn, goalRow, force, unit, enemyTest, 0, false);
}

void forgetRememberedPaths()
{
    for (int kind : {0, 3, 4, 5})
        landUnitPathForKind(kind).forget();
    navalUnitPath().forget();
    landConnectionPath().forget();
    seaConnectionPath().forget();
}

void dropRememberedUnitRoutes()
{
    for (int kind : {0, 3, 4, 5})
        landUnitPathForKind(kind).remembered.valid = 0;
    navalUnitPath().remembered.valid = 0;
}

void setPathOpenQueueKind(OpenQueueKind kind)
{
    for (int k : {0, 3, 4, 5})
        landUnitPathForKind(k).setOpenQueueKind(kind);
    navalUnitPath().setOpenQueueKind(kind);
    landConnectionPath().setOpenQueueKind(kind);
    seaConnectionPath().setOpenQueueKind(kind);
}

namespace {
// Searches remembered from the previous game would answer for the wrong map.
[[maybe_unused]] const bool pathsForgottenOnLoad = addGameLoadReset(forgetRememberedPaths);
}  // namespace
