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
    // One visitor for all rings: the best hex so far and the ring to stop at carry over.
    for (int ring = 1; ring <= rings && !search.found; ++ring)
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
