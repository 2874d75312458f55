// The path search shared by unit routes and connection tests, and the writing of its route.
#include "engine/path_search.h"

#include <algorithm>

#include "engine/engine_state.h"
#include "engine/path_open_buckets.h"
#include "engine/path_open_list.h"
#include "engine/path_open_queue.h"
#include "engine/path_step_list.h"
#include "engine/spotting.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"

namespace {

// The search stops at an entry whose priority has climbed to the top of the 16-bit range.
constexpr int kTopPriority = 32767;

std::int16_t wrap16(int value)
{
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
}

int unsigned16(std::int16_t value)
{
    return static_cast<std::uint16_t>(value);
}

// The sorted array behind the queue interface the search loop uses.
class SortedArrayQueue {
public:
    explicit SortedArrayQueue(OpenList& list) : list_(list) {}
    void reset() { list_.reset(); }
    bool insert(const OpenEntry& entry) { return list_.insert(entry); }
    void remove(int column, int row) { list_.remove(column, row); }
    bool pop(OpenEntry& entry) { return list_.pop(entry); }
    bool empty() const { return list_.count() <= 1; }

private:
    OpenList& list_;
};

// An enemy in the hex blocks the route, unless fog of war hides the hex from the force.
bool enemyBlocksRouteHex(int column, int row, int force)
{
    if (force < 0 || force > 1)
        return false;
    const int index = hexIndex(column, row);
    if (unitForce(unitAt(hexUnitHead[index])) != 1 - force)
        return false;
    const bool fogApplies = isGameInPlay() && gameOptions.option[kOptionFogOfWar] != 0 &&
                            scenarioVariables.scenarioIsOver == 0 && advancedRulesOff == 0;
    return !fogApplies || (terrainGrid[index].sideMarks & kSpotFull[force]) != 0;
}

bool inExclusionZone(int column, int row)
{
    return (terrainGrid[hexIndex(column, row)].turnState & (kHexExclusionZone1 | kHexExclusionZone2)) != 0;
}

}  // namespace

PathSearchTotals pathSearchTotals;

bool isSpecialCost(int value)
{
    return value == kExclusionZoneCost || value == kBlockedByEnemy || value == kImpassable || value == kNotReached;
}

void CQRPath::resetCommon(int startColumn, int startRow, int goalColumn, int goalRow)
{
    grids_.clearMarks();
    expanded_ = 0;
    ++pathSearchTotals.searches;
    nearestIndex_ = -1;
    nearestDistance_ = 0;
    // A hex outside the grid is left untouched (the search then expands nothing from it).
    if (isInPathGrid(startColumn, startRow)) {
        PathCell& start = grids_.cell(hexIndex(startColumn, startRow));
        start.stepCostIn = -1;
        start.stepEffectiveIn = -1;
        start.parentColumn = -1;
        start.totalSearch = 0;
        start.totalCost = 0;
        start.totalEffective = 0;
    }
    if (isInPathGrid(goalColumn, goalRow)) {
        PathCell& goal = grids_.cell(hexIndex(goalColumn, goalRow));
        goal.stepCostIn = -1;
        goal.stepEffectiveIn = -1;
        goal.parentColumn = -1;
        goal.parentRow = -1;
        goal.totalCost = 0;
        goal.totalEffective = 0;
    }
}

void CQRPath::reset(int startColumn, int startRow, int goalColumn, int goalRow, int /*force*/)
{
    resetCommon(startColumn, startRow, goalColumn, goalRow);
}

bool CQRPath::isClosed(int column, int row) const
{
    return isInPathGrid(column, row) && grids_.isClosed(hexIndex(column, row));
}

bool CQRPath::isReached(int column, int row) const
{
    return isInPathGrid(column, row) && grids_.isReached(hexIndex(column, row));
}

bool CQRPath::hasParent(int column, int row) const
{
    if (!isInPathGrid(column, row) || !grids_.allocated())
        return false;
    // The start and the goal of the last search were reset by it; other hexes count only when
    // that search touched them, so stale parents of older searches are never read.
    const int index = hexIndex(column, row);
    const bool touched = index == lastStartIndex_ || index == lastGoalIndex_ || grids_.isClosed(index) ||
                         grids_.isReached(index);
    return touched && grids_.cell(index).parentColumn >= 0;
}

bool CQRPath::nearestClosedHex(int& column, int& row) const
{
    if (nearestIndex_ < 0)
        return false;
    column = nearestIndex_ / kMapSize;
    row = nearestIndex_ % kMapSize;
    return true;
}

void CQRPath::forget()
{
    remembered = RememberedPathSearch{};
    if (grids_.allocated())
        grids_.clearMarks();
    nearestIndex_ = -1;
    lastStartIndex_ = -1;
    lastGoalIndex_ = -1;
}

void CQRPath::markClosed(int column, int row, int goalColumn, int goalRow)
{
    const int index = hexIndex(column, row);
    grids_.setClosed(index);
    ++expanded_;
    ++pathSearchTotals.expanded;
    // The nearest closed hex is kept as the hexes close, in place of a scan of the whole grid
    // from (699, 699) down: among equally near hexes that scan meets the higher index first.
    const int distance = hexDistance(column, row, goalColumn, goalRow);
    if (nearestIndex_ < 0 || distance < nearestDistance_ || (distance == nearestDistance_ && index > nearestIndex_)) {
        nearestIndex_ = index;
        nearestDistance_ = distance;
    }
}

template <typename Queue>
bool CQRPath::openNode(Queue& queue, int goalColumn, int goalRow, int parentIndex, int column, int row, int tier,
                       const MoveCost& step)
{
    const int index = hexIndex(column, row);
    const PathCell& parent = grids_.cell(parentIndex);
    PathCell& hex = grids_.cell(index);
    hex.parentColumn = static_cast<std::int16_t>(parentIndex / kMapSize);
    hex.parentRow = static_cast<std::int16_t>(parentIndex % kMapSize);
    hex.totalSearch = wrap16(unsigned16(parent.totalSearch) + step.searchCost);
    hex.totalCost = wrap16(unsigned16(parent.totalCost) + step.cost);
    hex.totalEffective = wrap16(unsigned16(parent.totalEffective) + step.effectiveCost);
    hex.stepCostIn = step.cost;
    hex.stepEffectiveIn = step.effectiveCost;
    grids_.setReached(index);
    const std::int16_t priority = wrap16(unsigned16(hex.totalSearch) + hexDistance(column, row, goalColumn, goalRow));
    return queue.insert({static_cast<std::int16_t>(column), static_cast<std::int16_t>(row),
                         static_cast<std::int16_t>(tier), priority, step.cost});
}

template <typename Queue>
bool CQRPath::runSearch(Queue& queue, const PathSearchRequest& request)
{
    const int goalColumn = request.goalColumn;
    const int goalRow = request.goalRow;
    reset(request.startColumn, request.startRow, goalColumn, goalRow, request.force);
    lastStartIndex_ = isInPathGrid(request.startColumn, request.startRow)
                          ? hexIndex(request.startColumn, request.startRow)
                          : -1;
    lastGoalIndex_ = isInPathGrid(goalColumn, goalRow) ? hexIndex(goalColumn, goalRow) : -1;
    queue.reset();

    // A total in the special range is never expanded, whatever the limit: a step priced
    // impassable only ever ends a route. Without this bound a large limit would let the search
    // run on through impassable hexes (and off the map, whose hexes are impassable) until the
    // 16-bit totals wrap round to small values.
    const int limit = std::min(request.costLimit, kLargestRouteCost);
    int column = request.startColumn;
    int row = request.startRow;
    bool listFull = false;
    for (;;) {
        if (isInPathGrid(column, row)) {
            const int currentIndex = hexIndex(column, row);
            // The corners of the box that are not neighbours: the row below in the side columns
            // of an odd column, the row above in those of an even one.
            const int cornerRow = (column & 1) != 0 ? row + 1 : row - 1;
            for (int c = std::max(column - 1, 0); c <= std::min(column + 1, kLargestMapIndex) && !listFull; ++c) {
                for (int r = std::max(row - 1, 0); r <= std::min(row + 1, kLargestMapIndex); ++r) {
                    const int index = hexIndex(c, r);
                    // Every class prices the two corners of the 3 x 3 box that are not neighbours
                    // impassable, and such a step is dropped: skip them before pricing.
                    // Impassable true neighbours are kept, with their 19999 totals, so that the
                    // goal can be reached through a blocked step.
                    if (index == currentIndex || (c != column && r == cornerRow) || grids_.isClosed(index))
                        continue;
                    const PathCell& current = grids_.cell(currentIndex);
                    int tier = kDefaultTier;
                    const MoveCost step = stepCost(column, row, c, r, request, tier, current.totalEffective);
                    bool queued = true;
                    if (!grids_.isReached(index)) {
                        queued = openNode(queue, goalColumn, goalRow, currentIndex, c, r, tier, step);
                    } else {
                        const PathCell& hex = grids_.cell(index);
                        const int search = unsigned16(wrap16(unsigned16(current.totalSearch) + step.searchCost));
                        const int cost = unsigned16(wrap16(unsigned16(current.totalCost) + step.cost));
                        if (search < unsigned16(hex.totalSearch) ||
                            (search == unsigned16(hex.totalSearch) && cost < unsigned16(hex.totalCost))) {
                            queue.remove(c, r);
                            queued = openNode(queue, goalColumn, goalRow, currentIndex, c, r, tier, step);
                        }
                    }
                    if (!queued) {
                        // A full list ends the search as if it had run out.
                        listFull = true;
                        break;
                    }
                }
            }
            markClosed(column, row, goalColumn, goalRow);
        }
        if ((column == goalColumn && row == goalRow) || listFull || queue.empty())
            break;
        OpenEntry next{};
        bool found = false;
        while (queue.pop(next)) {
            if (unsigned16(grids_.cell(hexIndex(next.column, next.row)).totalEffective) <= limit) {
                found = true;
                break;
            }
        }
        if (!found || next.priority == kTopPriority)
            break;
        column = next.column;
        row = next.row;
    }

    if (request.buildRoute)
        return buildResultPath(request.force, request.startColumn, request.startRow, goalColumn, goalRow,
                               request.enemyTest);
    return hasParent(goalColumn, goalRow);
}

bool CQRPath::search(const PathSearchRequest& request)
{
    struct Running {
        bool& flag;
        explicit Running(bool& f) : flag(f) { flag = true; }
        ~Running() { flag = false; }
    } running(searching_);
    if (queueKind_ == OpenQueueKind::Buckets)
        return runSearch(sharedBucketOpenQueue(), request);
    if (queueKind_ == OpenQueueKind::Tree)
        return runSearch(sharedFastOpenQueue(), request);
    SortedArrayQueue queue(sharedOpenList());
    return runSearch(queue, request);
}

bool CQRPath::buildResultPath(int force, int startColumn, int startRow, int goalColumn, int goalRow, bool enemyTest)
{
    int endColumn = goalColumn;
    int endRow = goalRow;
    if (!hasParent(goalColumn, goalRow) && !nearestClosedHex(endColumn, endRow)) {
        endPathStepListAt(1);
        return false;
    }
    writeRoute(force, startColumn, startRow, endColumn, endRow, enemyTest);
    return hasParent(goalColumn, goalRow);
}

bool CQRPath::replayResultPath(int force, int startColumn, int startRow, int goalColumn, int goalRow, bool enemyTest)
{
    if (!isClosed(goalColumn, goalRow)) {
        endPathStepListAt(1);
        return false;
    }
    writeRoute(force, startColumn, startRow, goalColumn, goalRow, enemyTest);
    return hasParent(goalColumn, goalRow);
}

void CQRPath::writeRoute(int force, int startColumn, int startRow, int endColumn, int endRow, bool enemyTest)
{
    // The step toward the start from a hex, or false where the walk stops: at the start, at a hex
    // that is its own parent, or at a hex without a parent in the grid.
    auto stepBack = [&](int& column, int& row) {
        if (column == startColumn && row == startRow)
            return false;
        const PathCell& hex = grids_.cell(hexIndex(column, row));
        if ((hex.parentColumn == column && hex.parentRow == row) || !isInPathGrid(hex.parentColumn, hex.parentRow))
            return false;
        column = hex.parentColumn;
        row = hex.parentRow;
        return true;
    };

    int length = 0;
    int column = endColumn;
    int row = endRow;
    if (isInPathGrid(column, row)) {
        // Parents form a tree toward the start; the bound only guards a damaged grid.
        while (length < kHexCount && stepBack(column, row))
            ++length;
    }
    // A longer route keeps its first 992 steps from the start: the hexes nearest the end are
    // dropped, so that the unit still sets out the right way.
    column = endColumn;
    row = endRow;
    for (int drop = length - kMaxRouteSteps; drop > 0; --drop)
        stepBack(column, row);
    if (length > kMaxRouteSteps)
        length = kMaxRouteSteps;

    endPathStepListAt(length + 1);
    for (int entry = length; entry >= 1; --entry) {
        const PathCell& hex = grids_.cell(hexIndex(column, row));
        int cost = hex.stepEffectiveIn;
        if (enemyTest && enemyBlocksRouteHex(column, row, force))
            cost = kBlockedByEnemy;
        else if (inExclusionZone(column, row))
            cost = kExclusionZoneCost;
        pathStepList.entry[entry] = {static_cast<std::int16_t>(column), static_cast<std::int16_t>(row),
                                     static_cast<std::int16_t>(cost)};
        stepBack(column, row);
    }
}
