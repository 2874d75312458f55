// Ring searches around a hex.
#include "engine/hex_rings.h"

#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "engine/region_reach.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"

namespace {

// The ring of the first hex that `counts`, or `rings`.
template <typename Counts>
int nearestRing(int column, int row, int rings, Counts counts)
{
    if (!isOnMap(column, row) || rings < 1)
        return rings;
    // Rings are walked outwards, so the first hit is the nearest. With 4 rings, a hit in ring 4
    // and no hit at all both give 4, and callers cannot tell them apart.
    for (int ring = 1; ring <= rings; ++ring)
        if (walkHexRing(column, row, ring, [&](int c, int r, int) { return counts(c, r); }))
            return ring;
    return rings;
}

}  // namespace

int forEachHexAround(int column, int row, int force, int rings, bool landOnly)
{
    return nearestRing(column, row, rings, [&](int c, int r) {
        return isHexOfForce(c, r, force) && (!landOnly || makeHexRef(c, r).isDryLandHex());
    });
}

int forceRingDistance(int column, int row, int force, int rings, bool landOnly)
{
    // This is the one way to get 0; the ring search itself starts at 1.
    if (landOnly && isHexOfForce(column, row, force) && !makeHexRef(column, row).isDryLandHex())
        return 0;
    return forEachHexAround(column, row, force, rings, landOnly);
}

int contactRingDistance(int column, int row, int force, int rings)
{
    if (!isOnMap(column, row))
        return rings;
    const CUnitType* top = unitAt(hexUnitHead[hexIndex(column, row)]);
    // The contact test needs a force of 0 or 1, since the other side is computed as 1 - force.
    // Without contact the answer is the same as for no hit.
    if (!isGroundUnit(top) || !isAnyNeighbourOfForce(column, row, 1 - force))
        return rings;
    return forEachHexAround(column, row, force, rings, true);
}

int reachableForceRing(int column, int row, int force)
{
    constexpr int kRings = 4;
    // The path test stands last, so it runs only for dry-land hexes the force already holds.
    return nearestRing(column, row, kRings, [&](int c, int r) {
        return makeHexRef(c, r).isDryLandHex() && isHexOfForce(c, r, force) && !isHexUnreachable(column, row, c, r);
    });
}
