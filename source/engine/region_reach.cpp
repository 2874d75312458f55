// Whether two hexes are joined by land or water, through the connection searches.
#include "engine/region_reach.h"

#include "engine/connection_paths.h"
#include "model/hex_map.h"

namespace {

// The first hex that passes the test, columns from the last down, rows from the last down.
template <typename Test>
bool lastHexWhere(Test test, int& outColumn, int& outRow)
{
    // Scanning down from the last corner means the far end of the map is tried first, and the
    // outputs stay untouched when no hex passes.
    for (int column = mapMaxColumn; column >= 0; --column) {
        for (int row = mapMaxRow; row >= 0; --row) {
            if (test(makeHexRef(column, row))) {
                outColumn = column;
                outRow = row;
                return true;
            }
        }
    }
    return false;
}

bool alreadyReached(const CQRPath& path, int column, int row)
{
    // A hex counts as covered whether the search has merely reached it or has already closed it.
    return path.isReached(column, row) || path.isClosed(column, row);
}

}  // namespace

bool isHexUnreachable(int column, int row, int column2, int row2)
{
    // Off-map hexes are settled here, so the land search is asked only about hexes on the map.
    if (!isOnMap(column, row) || !isOnMap(column2, row2))
        return true;
    return !isLandReachable(column, row, column2, row2);
}

void primeLandReach(int column, int row)
{
    if (alreadyReached(landConnectionPath(), column, row))
        return;
    int targetColumn = 0;
    int targetRow = 0;
    // If no hex stops land movement there is no target, and no search is run.
    if (!lastHexWhere([](const HexRef& hex) { return !hex.hexAllowsLandMovement(); }, targetColumn, targetRow))
        return;
    // The answer is dropped on purpose: the call is made for the marks the search leaves behind.
    if (isOnMap(column, row))
        isLandReachable(column, row, targetColumn, targetRow);
}

void primeSeaReach(int column, int row)
{
    if (alreadyReached(seaConnectionPath(), column, row))
        return;
    int targetColumn = 0;
    int targetRow = 0;
    const auto stopsShips = [](const HexRef& hex) {
        if (!hex.isPlayableHex())
            return true;
        // Shallow water carries ships only while it is not frozen; deep water and anchorages are
        // accepted without asking about ice.
        return !hex.hexHasDeepWater() && !hex.hexHasAnchorage() && !(hex.hexHasShallowWater() && !hex.isFrozen());
    };
    if (!lastHexWhere(stopsShips, targetColumn, targetRow))
        return;
    if (isOnMap(column, row))
        isSeaReachable(column, row, targetColumn, targetRow);
}
