// The hexes an event reaches: every hex of the map within a hex distance of the event's hex.
#pragma once

#include <algorithm>

#include "model/hex_geometry.h"
#include "model/hex_map.h"

// Calls `visit(HexRef)` for each on-map hex within `radius` of (column, row) and stops at the first
// true; answers whether one was accepted. The centre and the radius come from scenario files and
// may be anything: they are held to what can still reach the map, so the walk never leaves the
// grid and never runs longer than the map.
template <typename Visit>
bool anyEventAreaHex(int column, int row, int radius, Visit visit)
{
    if (radius < 0)
        return false;
    // No two hexes of a 700 x 700 map lie further apart than this.
    constexpr int kFarthest = 2 * kMapSize;
    const int r = std::min(radius, kFarthest);
    const int c0 = std::clamp(column, -kFarthest, kMapSize + kFarthest);
    const int r0 = std::clamp(row, -kFarthest, kMapSize + kFarthest);
    const int firstColumn = std::max(0, c0 - r);
    const int lastColumn = std::min(mapMaxColumn, c0 + r);
    // A column of the ring spans at most radius + 1 rows each side of the centre row.
    const int firstRow = std::max(0, r0 - r - 1);
    const int lastRow = std::min(mapMaxRow, r0 + r + 1);
    for (int c = firstColumn; c <= lastColumn; ++c) {
        for (int rw = firstRow; rw <= lastRow; ++rw) {
            if (hexDistance(c0, r0, c, rw) > r)
                continue;
            const HexRef hex = makeHexRef(c, rw);
            if (hex.isDryLandHex() && visit(hex))
                return true;
        }
    }
    return false;
}

// Every such hex, without stopping.
template <typename Visit>
void forEachEventAreaHex(int column, int row, int radius, Visit visit)
{
    anyEventAreaHex(column, row, radius, [&](const HexRef& hex) {
        visit(hex);
        return false;
    });
}
