// A unit's facing, the overrun hex search that chooses it, and the hex a beaten unit escapes to.
#include "engine/unit_facing.h"

#include <algorithm>

#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/unit_helpers.h"
#include "model/unit_table.h"

namespace {

// Rings the facing search looks at unless it is asked to look across the whole map.
constexpr int kFacingRings = 6;

bool standsOnMapWithEquipment(const CUnitType* unit)
{
    return isUnitInTable(unit) && isOnMap(unit->column, unit->row) && unitHasEquipment(unit);
}

// The ring (1 to `limit`) of the nearest hex the overrun hex search stops at, or 0 when no ring
// holds one. Columns are read outward from the hex's own, each only over the rows nearer than the
// best found so far, so near enemy ground costs a few short columns, and a map without any costs
// one pass over its hexes where walking every ring would visit each several times over.
int nearestOverrunRing(int column, int row, int enemy, int limit)
{
    const int lastColumn = std::min(static_cast<int>(mapMaxColumn), kLargestMapIndex);
    const int lastRow = std::min(static_cast<int>(mapMaxRow), kLargestMapIndex);
    const CubeHex origin = toCube(column, row);
    // No two hexes of the grid are further apart than this, whatever bounds were set.
    limit = std::min(limit, 2 * kMapSize);
    int best = limit + 1;
    const auto readColumn = [&](int c) {
        if (c < 0 || c > lastColumn)
            return;
        // The hexes of this column nearer than the best: in cube terms |dx|, |dz| and |dx + dz|
        // all within reach.
        const int reach = best - 1;
        const int dx = c - origin.x;
        const int rowOfZ = (c + (c & 1)) / 2;
        const int first = std::max(0, origin.z + std::max(-reach, -reach - dx) + rowOfZ);
        const int last = std::min(lastRow, origin.z + std::min(reach, reach - dx) + rowOfZ);
        const TerrainTile* tiles = &terrainGrid[hexIndex(c, 0)];
        for (int r = first; r <= last; ++r) {
            if (!isOverrunTarget(tiles[r], enemy))
                continue;
            // The unit's own hex is no ring.
            const int distance = hexDistance(column, row, c, r);
            if (distance > 0 && distance < best)
                best = distance;
        }
    };
    readColumn(column);
    // A hex `step` columns away is at least `step` hexes away.
    for (int step = 1; step < best && (column - step >= 0 || column + step <= lastColumn); ++step) {
        readColumn(column - step);
        readColumn(column + step);
    }
    return best <= limit ? best : 0;
}

}  // namespace

std::uint32_t facingBitOf(int direction)
{
    switch (direction) {
    case 0: return 0x2000;
    case 1: return 0x4000;
    case 3: return 0x8000;
    case 4: return 0x10000;
    case 5: return 0x20000;
    default: return 0x40000;
    }
}

bool findOverrunHex(const CUnitType* unit, bool wide, int& direction, int& count)
{
    direction = 0;
    count = 0;
    if (!standsOnMapWithEquipment(unit))
        return false;
    const int rings = wide ? std::max(mapMaxColumn, mapMaxRow) : kFacingRings;
    const int force = unitForce(unit);
    OverrunRingSearch search;
    search.stopRing = rings + 1;
    search.side = force;
    // The second force counts the enemy in hexes it has not spotted as well.
    search.spottedValue = force == 1 ? 1 : 0;
    search.originColumn = unit->column;
    search.originRow = unit->row;
    // Only the nearest ring holding enemy ground is walked, in ring order: the rings inside it hold
    // nothing the walk would stop at, and the ties of that ring draw in the order they always did.
    const int ring = nearestOverrunRing(unit->column, unit->row, 1 - force, rings);
    if (ring > 0)
        walkHexRing(unit->column, unit->row, ring, [&search](int c, int r, int k) { return search.visit(c, r, k); });
    if (!search.found)
        return false;
    direction = search.bestDirection;
    count = search.bestCount;
    return true;
}

void setUnitFacing(CUnitType* unit, int direction, bool wide)
{
    if (!standsOnMapWithEquipment(unit))
        return;
    if (direction == kFacingChosenAnew) {
        int count = 0;
        if (!findOverrunHex(unit, wide, direction, count))
            return;
    }
    unit->characteristics = (unit->characteristics & ~kAllFacingBits) | facingBitOf(direction);
}

bool findEscapeHex(const CUnitType* unit, int& column, int& row)
{
    column = kOffMap;
    row = kOffMap;
    int direction = 0;
    int count = 0;
    if (!findOverrunHex(unit, false, direction, count))
        return false;
    // The search gives the direction from the enemy hex toward the unit: carrying on that way
    // leads away from it.
    return anyNeighbour(unit->column, unit->row, [&](int c, int r) {
        if (hexDirection(unit->column, unit->row, c, r) != direction)
            return false;
        column = c;
        row = r;
        return true;
    });
}
