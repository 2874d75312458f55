// The path search shared by unit routes and connection tests, and the writing of its route.
#include "engine/path_search.h"

#include <algorithm>
#include <cstring>

#include "engine/path_open_queue.h"
#include "engine/path_search_loop.h"
#include "engine/path_step_list.h"
#include "engine/search_caches.h"
#include "engine/spotting.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"

namespace {

// An enemy in the hex blocks the route, unless fog of war hides the hex from the force.
bool enemyBlocksRouteHex(int column, int row, int force)
{
    if (force < 0 || force > 1)
        return false;
    const int index = hexIndex(column, row);
    if (unitForce(unitAt(hexUnitHead[index])) != 1 - force)
        return false;
    const bool fogApplies = isGameInPlay() && gameOptions.option[kOptionFogOfWar] != 0 &&
                            scenarioVariables.scenarioIsOver == 0 && !advancedRulesAreOff();
    return !fogApplies || (terrainGrid[index].sideMarks & kSpotFull[force]) != 0;
}

bool inExclusionZone(int column, int row)
{
    return (terrainGrid[hexIndex(column, row)].turnState & (kHexExclusionZone1 | kHexExclusionZone2)) != 0;
}

// Every result any path object has held. One held by nothing else is a spare: its grids are
// reused for the next search that needs a result of its own, so sharing allocates no grids once
// each path object has had one.
std::vector<std::shared_ptr<PathSearchResult>>& resultPool()
{
    static std::vector<std::shared_ptr<PathSearchResult>> pool;
    return pool;
}

// Every path object alive, so that a kept tail can be expanded by one that holds it.
std::vector<CQRPath*>& livePaths()
{
    static std::vector<CQRPath*> paths;
    return paths;
}

// Searches running now (a kept tail is never expanded inside another search).
int searchesRunning = 0;

// The moving unit's record is still the one the search was shared under.
bool sameUnitRecord(const PathSearchResult& r)
{
    const CUnitType* unit = r.key.request.unit;
    return !isUnitInTable(unit) || std::memcmp(unit, &r.key.unitRecord, sizeof(CUnitType)) == 0;
}

std::shared_ptr<PathSearchResult> spareResult()
{
    for (const auto& result : resultPool())
        if (result.use_count() == 1) {
            // Nobody can ask about its tail any more.
            result->tailKept = false;
            result->shareable = false;
            return result;
        }
    resultPool().push_back(std::make_shared<PathSearchResult>());
    return resultPool().back();
}

bool sameRequest(const PathSearchRequest& a, const PathSearchRequest& b)
{
    return a.startColumn == b.startColumn && a.startRow == b.startRow && a.goalColumn == b.goalColumn &&
           a.goalRow == b.goalRow && a.force == b.force && a.unit == b.unit && a.movementClass == b.movementClass &&
           a.zocPercent == b.zocPercent && a.enemyTest == b.enemyTest && a.costLimit == b.costLimit;
}

bool sameKey(const SharedSearchKey& a, const SharedSearchKey& b)
{
    return a.version == b.version && a.pricing == b.pricing && sameRequest(a.request, b.request) &&
           std::memcmp(&a.unitRecord, &b.unitRecord, sizeof(CUnitType)) == 0;
}

bool sameCell(const PathCell& a, const PathCell& b)
{
    return a.totalSearch == b.totalSearch && a.totalCost == b.totalCost && a.totalEffective == b.totalEffective &&
           a.stepCostIn == b.stepCostIn && a.stepEffectiveIn == b.stepEffectiveIn &&
           a.parentColumn == b.parentColumn && a.parentRow == b.parentRow;
}

// The two results hold the same search: the same figures, the same hexes closed and reached with
// the same totals and parents, and the same battle lines.
bool sameSearch(const PathSearchResult& a, const PathSearchResult& b)
{
    if (a.expanded != b.expanded || a.nearestIndex != b.nearestIndex || a.lastStartIndex != b.lastStartIndex ||
        a.lastGoalIndex != b.lastGoalIndex || a.battleLines != b.battleLines)
        return false;
    for (int index = 0; index < kHexCount; ++index) {
        const bool closed = a.grids.isClosed(index);
        const bool reached = a.grids.isReached(index);
        if (closed != b.grids.isClosed(index) || reached != b.grids.isReached(index))
            return false;
        // The start's parent row and an unreached goal's search total are left from older
        // searches and never read: only what the search wrote is compared.
        if (index == a.lastStartIndex) {
            const PathCell& x = a.grids.cell(index);
            const PathCell& y = b.grids.cell(index);
            if (x.totalSearch != y.totalSearch || x.totalCost != y.totalCost ||
                x.totalEffective != y.totalEffective || x.parentColumn != y.parentColumn)
                return false;
        } else if ((closed || reached) && !sameCell(a.grids.cell(index), b.grids.cell(index))) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Battles are fought only outside the sharing windows, so what is found holds for a movement-state
// version. A step moves at most one column and one row, so every hex within reach lies in the box
// around the hex: a few boxes are looked through directly, and once a version has asked about more
// hexes than the map holds, the map's battle hexes are listed for the rest of it.
bool battleHexWithin(int column, int row, int distance)
{
    static std::uint64_t listedAt = 0;
    static bool listed = false;
    static long long looked = 0;
    static std::vector<std::pair<int, int>> battles;
    if (listedAt != movementStateVersion()) {
        listedAt = movementStateVersion();
        listed = false;
        looked = 0;
        battles.clear();
    }
    const int lastMapColumn = std::min(mapMaxColumn, kMapSize - 1);
    const int lastMapRow = std::min(mapMaxRow, kMapSize - 1);
    const auto foughtOver = [](int c, int r) { return terrainGrid[hexIndex(c, r)].roundsUsedTenths != 0; };
    if (!listed) {
        const int firstColumn = std::max(0, column - distance);
        const int lastColumn = std::min(lastMapColumn, column + distance);
        const int firstRow = std::max(0, row - distance);
        const int lastRow = std::min(lastMapRow, row + distance);
        const long long box = static_cast<long long>(std::max(lastColumn - firstColumn + 1, 0)) *
                              std::max(lastRow - firstRow + 1, 0);
        const long long map = static_cast<long long>(lastMapColumn + 1) * (lastMapRow + 1);
        if (looked + box < map) {
            looked += box;
            for (int c = firstColumn; c <= lastColumn; ++c)
                for (int r = firstRow; r <= lastRow; ++r)
                    if (foughtOver(c, r) && hexDistance(column, row, c, r) <= distance)
                        return true;
            return false;
        }
        for (int c = 0; c <= lastMapColumn; ++c)
            for (int r = 0; r <= lastMapRow; ++r)
                if (foughtOver(c, r))
                    battles.emplace_back(c, r);
        listed = true;
    }
    for (const auto& [c, r] : battles)
        if (hexDistance(column, row, c, r) <= distance)
            return true;
    return false;
}

PathSearchTotals pathSearchTotals;

CQRPath::CQRPath() : result_(spareResult())
{
    livePaths().push_back(this);
}

CQRPath::~CQRPath()
{
    std::erase(livePaths(), this);
}

void CQRPath::takeUnsharedResult()
{
    // The pool holds one reference and this object another: nobody else reads these grids.
    if (result_.use_count() == 2) {
        result_->tailKept = false;
        result_->shareable = false;
    } else {
        result_ = spareResult();
    }
}

FastOpenQueue& CQRPath::tailQueue()
{
    static FastOpenQueue queue;
    return queue;
}

bool CQRPath::tailIsFinal(int priority, const PathSearchRequest& request, int limit, int& settled) const
{
    const PathSearchResult& r = *result_;
    const PathGrids& grid = r.grids;
    const int goal = r.lastGoalIndex;
    const PathCell& goalCell = grid.cell(goal);
    // Entered through a blocked or impassable step: its total is above any limit, so it is never
    // closed.
    if (!isSpecialCost(goalCell.stepCostIn) || !isInPathGrid(goalCell.parentColumn, goalCell.parentRow) ||
        grid.isClosed(goal))
        return false;
    // Every step into the goal is blocked (checked below), at a search cost of 19997 to 19999, so
    // only a neighbour whose search total is at most the parent's + 2 could give it a better one;
    // it would leave the list at a priority (total + distance 1) of at most the parent's + 3.
    // Every later entry leaves at one below the present one or more: the list never has an entry
    // two priorities below one ahead of it, and each step adds at least 1 to the search total
    // while the distance falls by at most 1.
    const int parentSearch = path_loop::unsigned16(grid.cell(hexIndex(goalCell.parentColumn, goalCell.parentRow)).totalSearch);
    if (priority < parentSearch + 5)
        return false;
    if (settled == 0) {
        // Every total of the search stays below 32768, so no priority wraps round: a search
        // total is at most 8 times the effective one. Without a battle within reach every step
        // costs 1 or more (only a battle's delay may cost 0), and no battle line is left unwritten.
        const bool small = 8 * limit + kImpassable + 2 * kMapSize < path_loop::kTopPriority;
        settled = small && neverEntered(request.goalColumn, request.goalRow, request) &&
                          !battleHexWithin(request.startColumn, request.startRow, limit + 1)
                      ? 1
                      : -1;
    }
    return settled > 0;
}

void CQRPath::finishKeptTail() const
{
    if (result_->tailKept)
        const_cast<CQRPath*>(this)->resumeTail();
}

void CQRPath::resumeTail()
{
    PathSearchResult& r = *result_;
    r.tailKept = false;
    FastOpenQueue& queue = tailQueue();
    queue.reset();
    for (const OpenEntry& entry : r.tail.open)
        queue.append(entry);
    // The moving unit's own record may have changed since (the sharing key keeps it): the tail is
    // priced with the record the search had.
    auto* unit = const_cast<CUnitType*>(r.tail.request.unit);
    const bool restore = !sameUnitRecord(r);
    CUnitType now{};
    if (restore) {
        std::memcpy(&now, unit, sizeof(CUnitType));
        std::memcpy(unit, &r.key.unitRecord, sizeof(CUnitType));
    }
    struct Resuming {
        CQRPath& path;
        Resuming(CQRPath& p, const KeptTail& tail) : path(p)
        {
            path.resuming_ = &tail;
            path.searching_ = true;
            ++searchesRunning;
        }
        ~Resuming()
        {
            path.resuming_ = nullptr;
            path.searching_ = false;
            --searchesRunning;
        }
    };
    {
        const Resuming resuming(*this, r.tail);
        runSearch(r.tail.request);
    }
    if (restore)
        std::memcpy(unit, &now, sizeof(CUnitType));
}

void finishKeptTails()
{
    if (searchesRunning > 0)
        return;
    for (const auto& result : resultPool()) {
        if (!result->tailKept)
            continue;
        CQRPath* holder = nullptr;
        for (CQRPath* path : livePaths())
            if (path->result_ == result)
                holder = path;
        if (holder != nullptr)
            holder->resumeTail();
        else
            result->tailKept = false;
    }
}

void CQRPath::resetCommon(int startColumn, int startRow, int goalColumn, int goalRow)
{
    PathGrids& grid = result_->grids;
    grid.clearMarks();
    result_->expanded = 0;
    ++pathSearchTotals.searches;
    result_->nearestIndex = -1;
    result_->nearestDistance = 0;
    // A hex outside the grid is left untouched (the search then expands nothing from it).
    if (isInPathGrid(startColumn, startRow)) {
        PathCell& start = grid.cell(hexIndex(startColumn, startRow));
        start.stepCostIn = -1;
        start.stepEffectiveIn = -1;
        start.parentColumn = -1;
        start.totalSearch = 0;
        start.totalCost = 0;
        start.totalEffective = 0;
    }
    if (isInPathGrid(goalColumn, goalRow)) {
        PathCell& goal = grid.cell(hexIndex(goalColumn, goalRow));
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
    if (!isInPathGrid(column, row))
        return false;
    const int index = hexIndex(column, row);
    const PathSearchResult& r = *result_;
    // A kept tail closes no hex closed already, nor the goal, nor a hex no step may enter.
    if (r.tailKept && !r.grids.isClosed(index) && index != r.lastGoalIndex &&
        !(sameUnitRecord(r) && neverEntered(column, row, r.tail.request)))
        finishKeptTail();
    return r.grids.isClosed(index);
}

bool CQRPath::isReached(int column, int row) const
{
    if (!isInPathGrid(column, row))
        return false;
    const int index = hexIndex(column, row);
    if (!result_->grids.isReached(index))
        finishKeptTail();
    return result_->grids.isReached(index);
}

int CQRPath::expandedCount() const
{
    finishKeptTail();
    return result_->expanded;
}

PathGrids& CQRPath::grids()
{
    finishKeptTail();
    return result_->grids;
}

const PathGrids& CQRPath::grids() const
{
    finishKeptTail();
    return result_->grids;
}

bool CQRPath::hasParent(int column, int row) const
{
    const PathGrids& grid = result_->grids;
    if (!isInPathGrid(column, row) || !grid.allocated())
        return false;
    // The start and the goal of the last search were reset by it; other hexes count only when
    // that search touched them, so stale parents of older searches are never read.
    const int index = hexIndex(column, row);
    // A kept tail changes neither the goal's cell nor a closed hex's.
    if (index != result_->lastGoalIndex && !grid.isClosed(index))
        finishKeptTail();
    const bool touched = index == result_->lastStartIndex || index == result_->lastGoalIndex ||
                         grid.isClosed(index) || grid.isReached(index);
    return touched && grid.cell(index).parentColumn >= 0;
}

bool CQRPath::nearestClosedHex(int& column, int& row) const
{
    finishKeptTail();
    const int nearest = result_->nearestIndex;
    if (nearest < 0)
        return false;
    column = nearest / kMapSize;
    row = nearest % kMapSize;
    return true;
}

void CQRPath::forget()
{
    remembered = RememberedPathSearch{};
    takeUnsharedResult();
    result_->tailKept = false;
    if (result_->grids.allocated())
        result_->grids.clearMarks();
    result_->nearestIndex = -1;
    result_->lastStartIndex = -1;
    result_->lastGoalIndex = -1;
}

void CQRPath::markClosed(int index, int distance)
{
    PathSearchResult& r = *result_;
    r.grids.setClosed(index);
    ++r.expanded;
    // The nearest closed hex is kept as the hexes close, in place of a scan of the whole grid
    // from (699, 699) down: among equally near hexes that scan meets the higher index first.
    if (r.nearestIndex < 0 || distance < r.nearestDistance ||
        (distance == r.nearestDistance && index > r.nearestIndex)) {
        r.nearestIndex = index;
        r.nearestDistance = distance;
    }
}

void CQRPath::runSearchLoop(const PathSearchRequest& request)
{
    path_loop::VirtualSteps steps(*this);
    runSearchPriced(request, steps);
}

void CQRPath::runSearch(const PathSearchRequest& request)
{
    static std::uint64_t searchesRun = 0;
    struct Numbered {
        explicit Numbered(std::uint64_t number) { runningSearchNumber = number; }
        ~Numbered() { runningSearchNumber = 0; }
    } numbered(++searchesRun);
    runSearchLoop(request);
}

bool CQRPath::answer(const PathSearchRequest& request)
{
    if (request.buildRoute)
        return buildResultPath(request.force, request.startColumn, request.startRow, request.goalColumn,
                               request.goalRow, request.enemyTest);
    return hasParent(request.goalColumn, request.goalRow);
}

bool CQRPath::search(const PathSearchRequest& request)
{
    struct Running {
        bool& flag;
        explicit Running(bool& f) : flag(f)
        {
            flag = true;
            ++searchesRunning;
        }
        ~Running()
        {
            flag = false;
            --searchesRunning;
        }
    } running(searching_);
    if (!sharesSearches() || !searchSharingOpen()) {
        takeUnsharedResult();
        runSearch(request);
        return answer(request);
    }

    SharedSearchKey key;
    key.pricing = &typeid(*this);
    key.request = request;
    key.request.pathKind = 0;
    key.request.buildRoute = false;
    if (isUnitInTable(request.unit))
        std::memcpy(&key.unitRecord, request.unit, sizeof(CUnitType));
    key.version = movementStateVersion();
    for (const auto& finished : resultPool()) {
        if (!finished->shareable || !sameKey(finished->key, key))
            continue;
        std::shared_ptr<PathSearchResult> adopted = finished;
        ++searchCacheTotals.adopted;
        result_ = adopted;
        if (searchCaches.verifyShared) {
            finishKeptTail();
            verifyAdopted(adopted, request);
        }
        for (const std::string& line : adopted->battleLines)
            writeBattleMovementLine(line.c_str());
        return answer(request);
    }

    takeUnsharedResult();
    result_->battleLines.clear();
    {
        BattleLineCapture capture(result_->battleLines, false);
        mayKeepTail_ = searchCaches.keepTails;
        runSearch(request);
        mayKeepTail_ = false;
    }
    result_->key = key;
    result_->shareable = true;
    return answer(request);
}

void CQRPath::verifyAdopted(const std::shared_ptr<PathSearchResult>& adopted, const PathSearchRequest& request)
{
    ++searchCacheTotals.verified;
    const std::shared_ptr<PathSearchResult> own = result_;
    // The adopted result is held here as well, so the scratch result cannot be the same one.
    result_ = spareResult();
    result_->battleLines.clear();
    {
        BattleLineCapture capture(result_->battleLines, true);
        runSearch(request);
    }
    if (!sameSearch(*result_, *adopted))
        ++searchCacheTotals.mismatches;
    result_ = own;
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
        const PathCell& hex = result_->grids.cell(hexIndex(column, row));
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
        const PathCell& hex = result_->grids.cell(hexIndex(column, row));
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
