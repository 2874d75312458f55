// Connection tests by land and by sea.
#include "engine/connection_paths.h"

#include <algorithm>

#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/program_state.h"
#include "model/supply_levels.h"
#include "model/unit_table.h"

namespace {

// The crossing test of a water line for land units of any kind.
constexpr int kAnyCrossing = 6;

MoveCost sameCosts(int cost)
{
    const auto c = static_cast<std::int16_t>(cost);
    return {c, c, c, 0};
}

bool isConnected(CQRPath& path, ConnectionQuery& query, int column, int row, int column2, int row2)
{
    if (!isOnMap(column, row) || !isOnMap(column2, row2))
        return false;
    // A search from a hex to itself ends before the goal gets a parent; a hex is joined to itself.
    if (column == column2 && row == row2)
        return true;
    // Both in the region the last search expanded from one start: joined through it.
    if (path.isClosed(column, row) && path.isClosed(column2, row2))
        return true;
    query = {static_cast<std::int16_t>(column), static_cast<std::int16_t>(row), static_cast<std::int16_t>(column2),
             static_cast<std::int16_t>(row2)};
    PathSearchRequest request;
    request.startColumn = column;
    request.startRow = row;
    request.goalColumn = column2;
    request.goalRow = row2;
    request.force = 0;
    request.unit = nullUnit;
    request.buildRoute = false;
    request.costLimit = kConnectionSearchLimit;
    if (!path.search(request))
        return false;
    // The search also records impassable neighbours with their 19999 totals, so a goal next to
    // the searched region has a parent without being joined to it: only a goal entered at an
    // ordinary total is connected.
    const PathCell& goal = path.grids().cell(hexIndex(column2, row2));
    return static_cast<std::uint16_t>(goal.totalEffective) < kExclusionZoneCost;
}

}  // namespace

void EnteredHexMemo::clear()
{
    if (marks_.empty())
        marks_.assign(kHexCount, 0);
    if (stamp_ == (1u << 15) - 1) {
        std::fill(marks_.begin(), marks_.end(), std::uint16_t{0});
        stamp_ = 0;
    }
    ++stamp_;
}

// Both classes price every step 1 or impassable and never read a hex the search has not
// written, so the whole-grid clear of their reset is left to the stamped marks of the grids.

void CQRLandPath::reset(int startColumn, int startRow, int goalColumn, int goalRow, int force)
{
    memo_.clear();
    CQRPath::reset(startColumn, startRow, goalColumn, goalRow, force);
}

void CQRNavalPath::reset(int startColumn, int startRow, int goalColumn, int goalRow, int force)
{
    memo_.clear();
    CQRPath::reset(startColumn, startRow, goalColumn, goalRow, force);
}

namespace {

bool landEnterable(int column, int row, int force)
{
    const HexRef to = makeHexRef(column, row);
    if (to.isExclusionZoneHex())
        return false;
    return to.hexAllowsLandMovement() || crossingAvailable(column, row, kAnyCrossing, force);
}

bool seaEnterable(int column, int row)
{
    const HexRef to = makeHexRef(column, row);
    if (to.isExclusionZoneHex() || !isWaterBarrierHex(to))
        return false;
    const bool port = to.isPlayableHex() && (to.tile->conditionFlags & kHexAnchorage) != 0;
    return !port || (to.tile->ownerAndWeather & kHexOwnerForce2) == currentSide;
}

// The answer for the entered hex, from the memo of this search when it was asked before.
// Outside a search the map may have changed since the memo was filled: ask afresh.
template <typename Test>
MoveCost priced(EnteredHexMemo& memo, bool searching, int fromColumn, int fromRow, int toColumn, int toRow, Test test)
{
    if (!isOnMap(toColumn, toRow) || !areHexesAdjacent(fromColumn, fromRow, toColumn, toRow))
        return sameCosts(kImpassable);
    if (!searching)
        return sameCosts(test() ? 1 : kImpassable);
    const int index = hexIndex(toColumn, toRow);
    int enterable = memo.known(index);
    if (enterable < 0) {
        enterable = test() ? 1 : 0;
        memo.remember(index, enterable != 0);
    }
    return sameCosts(enterable != 0 ? 1 : kImpassable);
}

}  // namespace

MoveCost CQRLandPath::stepCost(int fromColumn, int fromRow, int toColumn, int toRow, const PathSearchRequest& request,
                               int& /*tier*/, int /*spentBefore*/)
{
    return priced(memo_, searching(), fromColumn, fromRow, toColumn, toRow,
                  [&] { return landEnterable(toColumn, toRow, request.force); });
}

MoveCost CQRNavalPath::stepCost(int fromColumn, int fromRow, int toColumn, int toRow,
                                const PathSearchRequest& /*request*/, int& /*tier*/, int /*spentBefore*/)
{
    return priced(memo_, searching(), fromColumn, fromRow, toColumn, toRow, [&] { return seaEnterable(toColumn, toRow); });
}

CQRLandPath& landConnectionPath()
{
    static CQRLandPath path;
    return path;
}

CQRNavalPath& seaConnectionPath()
{
    static CQRNavalPath path;
    return path;
}

ConnectionQuery& landConnectionQuery()
{
    static ConnectionQuery query;
    return query;
}

ConnectionQuery& seaConnectionQuery()
{
    static ConnectionQuery query;
    return query;
}

bool isLandReachable(int column, int row, int column2, int row2)
{
    return isConnected(landConnectionPath(), landConnectionQuery(), column, row, column2, row2);
}

bool isSeaReachable(int column, int row, int column2, int row2)
{
    return isConnected(seaConnectionPath(), seaConnectionQuery(), column, row, column2, row2);
}
