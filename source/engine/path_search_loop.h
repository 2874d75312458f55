// The loop of the path search, as a template over the way steps are priced: a class whose steps
// have a direct form runs it with its own pricer (no virtual call a step); the others run it with
// stepCost. Only the path search and the classes that run the loop include this.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/path_open_buckets.h"
#include "engine/path_open_list.h"
#include "engine/path_open_queue.h"
#include "engine/path_search.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"

namespace path_loop {

// The search stops at an entry whose priority has climbed to the top of the 16-bit range.
constexpr int kTopPriority = 32767;

inline std::int16_t wrap16(int value)
{
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
}

inline int unsigned16(std::int16_t value)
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
    // The entries in list order, the sentinel left out.
    std::vector<OpenEntry> entries() const
    {
        std::vector<OpenEntry> out;
        for (int i = 0; i + 1 < list_.count(); ++i)
            out.push_back(list_.at(i));
        return out;
    }

private:
    OpenList& list_;
};

// One neighbour of an expanded hex: its offset, and the side of it that faces the expanded hex
// (the bit index of hexSideToward).
struct Neighbour {
    int column;
    int row;
    int index;
    int side;
};

// The six neighbours in the order the search prices them (the previous column, the same column,
// the next column; rising rows in each), for an even and an odd column. The order decides which
// of two equal routes is kept.
inline const std::array<std::array<Neighbour, 6>, 2>& neighbours()
{
    static const std::array<std::array<Neighbour, 6>, 2> table = [] {
        std::array<std::array<Neighbour, 6>, 2> t{};
        for (int parity = 0; parity < 2; ++parity) {
            const int column = 2 + parity;
            const int row = 2;
            std::size_t n = 0;
            for (int c = column - 1; c <= column + 1; ++c)
                for (int r = row - 1; r <= row + 1; ++r)
                    if ((c != column || r != row) && areHexesAdjacent(column, row, c, r))
                        t[static_cast<std::size_t>(parity)][n++] = {
                            c - column, r - row, (c - column) * kMapSize + (r - row),
                            std::countr_zero(static_cast<unsigned>(hexSideToward(c, r, column, row)))};
        }
        return t;
    }();
    return table;
}

// hexDistance to a fixed goal, its cube coordinates worked out once.
class DistanceTo {
public:
    DistanceTo(int column, int row)
    {
        const CubeHex goal = toCube(column, row);
        x_ = goal.x;
        z_ = goal.z;
        y_ = -goal.x - goal.z;
    }
    int operator()(int column, int row) const
    {
        const CubeHex a = toCube(column, row);
        return (std::abs(a.x - x_) + std::abs(-a.x - a.z - y_) + std::abs(a.z - z_)) / 2;
    }

private:
    int x_ = 0;
    int y_ = 0;
    int z_ = 0;
};

// Prices every step by the class's stepCost.
class VirtualSteps {
public:
    explicit VirtualSteps(CQRPath& path) : path_(path) {}
    void expanding(int, int) {}
    MoveCost operator()(int fromColumn, int fromRow, int toColumn, int toRow, int /*side*/,
                        const PathSearchRequest& request, int& tier, int spentBefore)
    {
        return path_.stepCost(fromColumn, fromRow, toColumn, toRow, request, tier, spentBefore);
    }

private:
    CQRPath& path_;
};

}  // namespace path_loop

template <typename Steps>
void CQRPath::runSearchPriced(const PathSearchRequest& request, Steps& steps)
{
    // A kept tail goes on in the tree, which takes its list in order.
    if (resuming_ != nullptr) {
        runSearchWith(tailQueue(), request, steps);
    } else if (queueKind_ == OpenQueueKind::Buckets) {
        runSearchWith(sharedBucketOpenQueue(), request, steps);
    } else if (queueKind_ == OpenQueueKind::Tree) {
        runSearchWith(sharedFastOpenQueue(), request, steps);
    } else {
        path_loop::SortedArrayQueue queue(sharedOpenList());
        runSearchWith(queue, request, steps);
    }
}

template <typename Queue>
bool CQRPath::openNode(Queue& queue, const ExpandedHex& parent, int distance, int index, int column, int row, int tier,
                       const MoveCost& step)
{
    using path_loop::wrap16;
    PathGrids& grid = result_->grids;
    PathCell& hex = grid.cell(index);
    hex.parentColumn = static_cast<std::int16_t>(parent.column);
    hex.parentRow = static_cast<std::int16_t>(parent.row);
    hex.totalSearch = wrap16(parent.totalSearch + step.searchCost);
    hex.totalCost = wrap16(parent.totalCost + step.cost);
    hex.totalEffective = wrap16(parent.totalEffective + step.effectiveCost);
    hex.stepCostIn = step.cost;
    hex.stepEffectiveIn = step.effectiveCost;
    grid.setReached(index);
    const std::int16_t priority = wrap16(path_loop::unsigned16(hex.totalSearch) + distance);
    return queue.insert({static_cast<std::int16_t>(column), static_cast<std::int16_t>(row),
                         static_cast<std::int16_t>(tier), priority, step.cost});
}

template <typename Queue>
void CQRPath::keepTail(Queue& queue, const OpenEntry& next, const PathSearchRequest& request)
{
    PathSearchResult& r = *result_;
    r.tail.open = queue.entries();
    r.tail.next = next;
    r.tail.request = request;
    r.tailKept = true;
}

template <typename Queue, typename Steps>
void CQRPath::runSearchWith(Queue& queue, const PathSearchRequest& request, Steps& steps)
{
    using path_loop::unsigned16;
    using path_loop::wrap16;
    const int goalColumn = request.goalColumn;
    const int goalRow = request.goalRow;
    // A kept tail goes on from the hex it was about to expand, its list already in the queue.
    const KeptTail* const resume = resuming_;
    if (resume == nullptr)
        reset(request.startColumn, request.startRow, goalColumn, goalRow, request.force);
    PathSearchResult& result = *result_;
    PathGrids& grid = result.grids;
    result.lastStartIndex = isInPathGrid(request.startColumn, request.startRow)
                                ? hexIndex(request.startColumn, request.startRow)
                                : -1;
    result.lastGoalIndex = isInPathGrid(goalColumn, goalRow) ? hexIndex(goalColumn, goalRow) : -1;
    if (resume == nullptr)
        queue.reset();

    // A total in the special range is never expanded, whatever the limit: a step priced
    // impassable only ever ends a route. Without this bound a large limit would let the search
    // run on through impassable hexes (and off the map, whose hexes are impassable) until the
    // 16-bit totals wrap round to small values.
    const int limit = std::min(request.costLimit, kLargestRouteCost);
    const path_loop::DistanceTo distanceToGoal(goalColumn, goalRow);
    const auto& neighbourTable = path_loop::neighbours();
    int column = resume != nullptr ? resume->next.column : request.startColumn;
    int row = resume != nullptr ? resume->next.row : request.startRow;
    bool listFull = false;
    const int goalIndex = result.lastGoalIndex;
    bool goalEntered = resume != nullptr;
    const bool mayKeepTail = mayKeepTail_ && resume == nullptr && goalIndex >= 0;
    int tailChecks = 0;
    // Counted here and added to the process totals when the search ends.
    std::uint64_t priced = 0;
    std::uint64_t expandedAfterGoal = 0;
    const int expandedBefore = result.expanded;
    // Only the hexes at the grid's edge lack a neighbour.
    const auto isInside = [](int c, int r) { return c > 0 && r > 0 && c < kLargestMapIndex && r < kLargestMapIndex; };
    // Asked for as soon as a hex is taken from the queue, so that the fetches of its neighbours'
    // lines overlap each other and the read of its own totals.
    const auto prefetchAround = [&](int c, int r) {
        if (isInside(c, r)) {
            grid.prefetchAround(hexIndex(c, r));
            steps.expanding(c, r);
        }
    };
    prefetchAround(column, row);
    for (;;) {
        if (isInPathGrid(column, row)) {
            const int currentIndex = hexIndex(column, row);
            const bool inside = isInside(column, row);
            // The hex left is never written while its neighbours are priced: its totals are read once.
            const PathCell& cell = grid.cell(currentIndex);
            const ExpandedHex current{column, row, unsigned16(cell.totalSearch), unsigned16(cell.totalCost),
                                      unsigned16(cell.totalEffective), cell.totalEffective};
            for (const path_loop::Neighbour& n : neighbourTable[static_cast<std::size_t>(column & 1)]) {
                const int c = column + n.column;
                const int r = row + n.row;
                if (!inside && !isInPathGrid(c, r))
                    continue;
                const int index = currentIndex + n.index;
                const unsigned marks = grid.marksInSearch(index);
                // Impassable neighbours are kept, with their 19999 totals, so that the goal can be
                // reached through a blocked step.
                if (marks == PathGrids::kClosed)
                    continue;
                int tier = kDefaultTier;
                ++priced;
                const MoveCost step = steps(column, row, c, r, n.side, request, tier, current.spentBefore);
                bool queued = true;
                if (marks != PathGrids::kReached) {
                    queued = openNode(queue, current, distanceToGoal(c, r), index, c, r, tier, step);
                } else {
                    const PathCell& hex = grid.cell(index);
                    const int search = unsigned16(wrap16(current.totalSearch + step.searchCost));
                    const int cost = unsigned16(wrap16(current.totalCost + step.cost));
                    if (search < unsigned16(hex.totalSearch) ||
                        (search == unsigned16(hex.totalSearch) && cost < unsigned16(hex.totalCost))) {
                        const int distance = distanceToGoal(c, r);
                        // The hex's entry was queued with the priority and step key its cell still holds.
                        if constexpr (requires { queue.removeQueued(c, r, 0, 0); })
                            queue.removeQueued(c, r, wrap16(unsigned16(hex.totalSearch) + distance), hex.stepCostIn);
                        else
                            queue.remove(c, r);
                        queued = openNode(queue, current, distance, index, c, r, tier, step);
                    }
                }
                if (!queued) {
                    // A full list ends the search as if it had run out.
                    listFull = true;
                    break;
                }
            }
            markClosed(currentIndex, distanceToGoal(column, row));
            if (goalEntered)
                ++expandedAfterGoal;
            else if (goalIndex >= 0 && grid.isReached(goalIndex))
                goalEntered = true;
        }
        if ((column == goalColumn && row == goalRow) || listFull || queue.empty())
            break;
        OpenEntry next{};
        bool found = false;
        while (queue.pop(next)) {
            prefetchAround(next.column, next.row);
            if (unsigned16(grid.cell(hexIndex(next.column, next.row)).totalEffective) <= limit) {
                found = true;
                break;
            }
        }
        if (!found || next.priority == path_loop::kTopPriority)
            break;
        if (goalEntered && mayKeepTail && tailIsFinal(next.priority, request, limit, tailChecks)) {
            keepTail(queue, next, request);
            break;
        }
        column = next.column;
        row = next.row;
    }
    pathSearchTotals.priced += priced;
    pathSearchTotals.expanded += static_cast<std::uint64_t>(result.expanded - expandedBefore);
    pathSearchTotals.expandedAfterGoalEntered += expandedAfterGoal;
}
