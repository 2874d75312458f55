// The path search shared by unit routes and connection tests: a best-first search over the hex
// grid with 16-bit totals, a hex-distance estimate, a cost limit and a fallback to the expanded
// hex nearest to the goal; the found route goes into the step list.
#pragma once

#include <cstdint>

#include "engine/movement_costs.h"
#include "engine/path_grids.h"
#include "model/unit_record.h"

// True for the special step costs: exclusion zone, blocked by enemy, impassable, not reached.
bool isSpecialCost(int value);

// Which open list a search keeps. All give the same routes and closed hexes; the sorted array
// is the plain form the others are checked against, the buckets the quickest (falling back to the
// tree for entries they cannot place).
enum class OpenQueueKind : int {
    SortedArray,
    Tree,
    Buckets,
};

// What one search is asked.
struct PathSearchRequest {
    int startColumn = -1;
    int startRow = -1;
    int goalColumn = -1;
    int goalRow = -1;
    int force = 0;
    const CUnitType* unit = nullptr;
    int pathKind = 0;
    int movementClass = 0;
    int zocPercent = 0;
    bool enemyTest = false;
    bool buildRoute = false;
    // Hexes whose totalEffective (read unsigned) is above it, or above 19989, are never expanded.
    int costLimit = 0;
};

// The last search of a path object, so that a repeated question can reuse it.
struct RememberedPathSearch {
    std::int16_t startColumn = -1;
    std::int16_t startRow = -1;
    std::int16_t goalColumn = -1;
    std::int16_t goalRow = -1;
    const CUnitType* unit = nullptr;
    std::int32_t valid = 0;  // 1 after a search
    std::uint8_t enemyTest = 0;
    std::int32_t movementClass = 0;
    std::int32_t pathKind = 0;
};

// Base of the unit and connection path objects: the grids, the search loop and the writing of
// the route. Each class prices a step its own way.
// Totals over every search of the process, for the benchmarks: searches begun, hexes expanded.
struct PathSearchTotals {
    std::uint64_t searches = 0;
    std::uint64_t expanded = 0;
};
extern PathSearchTotals pathSearchTotals;

class CQRPath {
public:
    virtual ~CQRPath() = default;

    // The price of one step; 19999 in `cost` means the hex may not be entered. A step may change
    // the tier it is queued with (it starts at 6). Only ever asked for adjacent hexes: a class
    // must price every other hex impassable, since the search skips them unasked.
    virtual MoveCost stepCost(int fromColumn, int fromRow, int toColumn, int toRow, const PathSearchRequest& request,
                              int& tier, int spentBefore) = 0;
    // Prepares the grids for a search from the start to the goal.
    virtual void reset(int startColumn, int startRow, int goalColumn, int goalRow, int force);

    // Runs a search. With buildRoute the step list is written (entries 1..n and the terminator)
    // and the result is whether the goal itself was reached; without it, whether the goal has a
    // parent.
    bool search(const PathSearchRequest& request);
    // Writes the step list toward the goal, or toward the closed hex nearest to it when the goal
    // was not reached; true when the goal was reached.
    bool buildResultPath(int force, int startColumn, int startRow, int goalColumn, int goalRow, bool enemyTest);
    // Writes the step list from the parents the previous search left, to a goal it closed.
    bool replayResultPath(int force, int startColumn, int startRow, int goalColumn, int goalRow, bool enemyTest);

    bool isClosed(int column, int row) const;
    bool isReached(int column, int row) const;
    // The goal was entered by some step of the last search.
    bool hasParent(int column, int row) const;
    // Expanded hexes of the last search.
    int expandedCount() const { return expanded_; }
    // The closed hex nearest to the goal of the last search (ties: the higher column, then the
    // higher row); false when nothing was closed.
    bool nearestClosedHex(int& column, int& row) const;

    PathGrids& grids() { return grids_; }
    const PathGrids& grids() const { return grids_; }

    // Drops the remembered search and every closed mark.
    void forget();
    void setOpenQueueKind(OpenQueueKind kind) { queueKind_ = kind; }
    OpenQueueKind openQueueKind() const { return queueKind_; }

    RememberedPathSearch remembered;

protected:
    // The form of reset shared by all classes here.
    void resetCommon(int startColumn, int startRow, int goalColumn, int goalRow);
    // A search of this object is running: the map cannot change until it ends.
    bool searching() const { return searching_; }

private:
    template <typename Queue>
    bool runSearch(Queue& queue, const PathSearchRequest& request);
    template <typename Queue>
    bool openNode(Queue& queue, int goalColumn, int goalRow, int parentIndex, int column, int row, int tier,
                  const MoveCost& step);
    void markClosed(int column, int row, int goalColumn, int goalRow);
    void writeRoute(int force, int startColumn, int startRow, int endColumn, int endRow, bool enemyTest);

    PathGrids grids_;
    OpenQueueKind queueKind_ = OpenQueueKind::Buckets;
    int expanded_ = 0;
    int nearestIndex_ = -1;
    int nearestDistance_ = 0;
    int lastStartIndex_ = -1;
    int lastGoalIndex_ = -1;
    bool searching_ = false;
};
