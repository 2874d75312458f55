// The path search shared by unit routes and connection tests: a best-first search over the hex
// grid with 16-bit totals, a hex-distance estimate, a cost limit and a fallback to the expanded
// hex nearest to the goal; the found route goes into the step list.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/movement_costs.h"
#include "engine/path_grids.h"
#include "engine/path_open_list.h"
#include "model/unit_record.h"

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

// Totals over every search of the process, for the benchmarks: searches begun, hexes expanded
// (and of those, the ones expanded after the goal had been entered), steps priced.
struct PathSearchTotals {
    std::uint64_t searches = 0;
    std::uint64_t expanded = 0;
    std::uint64_t expandedAfterGoalEntered = 0;
    std::uint64_t priced = 0;
};
extern PathSearchTotals pathSearchTotals;

// What makes two searches give the same grids: the way steps are priced (the path class), the
// request less the path kind (no class prices a step by it), the moving unit's whole record, and
// the version of everything else a step price reads.
struct SharedSearchKey {
    const std::type_info* pricing = nullptr;
    PathSearchRequest request;
    CUnitType unitRecord{};
    std::uint64_t version = 0;
};

class FastOpenQueue;

// The rest of a search left unexpanded: once the goal has been entered only through a blocked
// step and can no longer get a better parent, the route is final, and the search would only go on
// closing the region inside its limit. That region is searched when something asks about it.
struct KeptTail {
    std::vector<OpenEntry> open;  // the open list in list order
    OpenEntry next{};             // taken from the list, not yet expanded
    PathSearchRequest request;
};

// What one search leaves behind: its grids and the figures the queries on the last search read.
// Path objects that asked the same question in a sharing window point to one of these.
struct PathSearchResult {
    PathGrids grids;
    int expanded = 0;
    int nearestIndex = -1;
    int nearestDistance = 0;
    int lastStartIndex = -1;
    int lastGoalIndex = -1;
    // Set once a search in a sharing window has finished: another path object may adopt it.
    bool shareable = false;
    SharedSearchKey key;
    // The battle-delay lines the search wrote, written again by each adopter in their place.
    std::vector<std::string> battleLines;
    // Set while the search has a tail left to expand.
    bool tailKept = false;
    KeptTail tail;
};

// A hex fought over this turn lies within `distance` hexes of the hex (a kept tail must not skip a
// battle's lines).
bool battleHexWithin(int column, int row, int distance);

// Expands every kept tail still held by a path object, and drops the others: called before the
// map may change (the end of a sharing window, a change noted under one). Nothing while a search
// runs.
void finishKeptTails();

// Base of the unit and connection path objects: the grids, the search loop and the writing of
// the route. Each class prices a step its own way.
class CQRPath {
public:
    CQRPath();
    virtual ~CQRPath();
    CQRPath(const CQRPath&) = delete;
    CQRPath& operator=(const CQRPath&) = delete;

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
    int expandedCount() const;
    // The closed hex nearest to the goal of the last search (ties: the higher column, then the
    // higher row); false when nothing was closed.
    bool nearestClosedHex(int& column, int& row) const;

    PathGrids& grids();
    const PathGrids& grids() const;

    // Drops the remembered search and every closed mark.
    void forget();
    void setOpenQueueKind(OpenQueueKind kind) { queueKind_ = kind; }
    OpenQueueKind openQueueKind() const { return queueKind_; }

    RememberedPathSearch remembered;

protected:
    // Whether identical searches of this class may be shared between path objects: only where the
    // price of a step depends on nothing but the request and the map.
    virtual bool sharesSearches() const { return false; }
    // True only where every step of the request into the hex is priced blocked or impassable,
    // whichever hex it comes from: such a hex is never closed. False when unsure.
    virtual bool neverEntered(int /*column*/, int /*row*/, const PathSearchRequest& /*request*/) const
    {
        return false;
    }
    // The form of reset shared by all classes here.
    void resetCommon(int startColumn, int startRow, int goalColumn, int goalRow);
    // A search of this object is running: the map cannot change until it ends.
    bool searching() const { return searching_; }
    // Runs the search loop, each step priced by stepCost. A class whose steps have a direct form
    // runs runSearchPriced with a pricer of its own instead.
    virtual void runSearchLoop(const PathSearchRequest& request);
    // The loop (engine/path_search_loop.h) with `steps` pricing each step: steps(fromColumn,
    // fromRow, toColumn, toRow, side, request, tier, spentBefore) for each neighbour, where side is
    // the bit index (hexSideToward) of the entered hex's side facing the hex left;
    // steps.expanding(column, row) once a hex inside the grid's edge is taken from the queue, before
    // the steps out of it (a hex over the cost limit is taken and left unexpanded).
    template <typename Steps>
    void runSearchPriced(const PathSearchRequest& request, Steps& steps);

private:
    void runSearch(const PathSearchRequest& request);
    template <typename Queue, typename Steps>
    void runSearchWith(Queue& queue, const PathSearchRequest& request, Steps& steps);
    bool answer(const PathSearchRequest& request);
    // Points this object at a result no other path object holds, for a new search.
    void takeUnsharedResult();
    // Runs the request again on a scratch result and counts a difference from the adopted one.
    void verifyAdopted(const std::shared_ptr<PathSearchResult>& adopted, const PathSearchRequest& request);
    // The hex being expanded: where it is and its totals (read unsigned), and its effective total
    // as stored, which its steps are priced with.
    struct ExpandedHex {
        int column;
        int row;
        int totalSearch;
        int totalCost;
        int totalEffective;
        int spentBefore;
    };
    // Opens the hex at `index` (column, row), `distance` from the goal, from the parent.
    template <typename Queue>
    bool openNode(Queue& queue, const ExpandedHex& parent, int distance, int index, int column, int row, int tier,
                  const MoveCost& step);
    // Closes the expanded hex at `index`, `distance` from the goal.
    void markClosed(int index, int distance);
    void writeRoute(int force, int startColumn, int startRow, int endColumn, int endRow, bool enemyTest);

    // Whether the goal's cell can no longer change once the entry of `priority` has been taken
    // from the list, so that the rest of the search may be kept; `settled` remembers the checks
    // that do not change during the search (0 unknown, 1 yes, -1 no).
    bool tailIsFinal(int priority, const PathSearchRequest& request, int limit, int& settled) const;
    template <typename Queue>
    void keepTail(Queue& queue, const OpenEntry& next, const PathSearchRequest& request);
    // Expands the kept tail of the result, if any, so that every query reads the finished search.
    void finishKeptTail() const;
    void resumeTail();
    static FastOpenQueue& tailQueue();
    friend void finishKeptTails();

    std::shared_ptr<PathSearchResult> result_;
    OpenQueueKind queueKind_ = OpenQueueKind::Buckets;
    bool searching_ = false;
    // The running search may keep its tail.
    bool mayKeepTail_ = false;
    // The tail being expanded, while it is.
    const KeptTail* resuming_ = nullptr;
};
