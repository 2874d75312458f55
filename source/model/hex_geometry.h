// Hex geometry of the offset-column map: neighbours, distances, directions, hexsides and rings.
#pragma once

#include <cstdlib>

#include "model/hex_map.h"

// Distance plus the extra distance of each end on the map; 0 for the same hex.
int hexDistanceAccumulate(int c0, int r0, int c1, int r1);

// Direction codes: 4 north, 5 north-east, 7 south-east, 0 south (and the same hex),
// 1 south-west, 3 north-west.
int hexDirection(int c0, int r0, int c1, int r1);

// Hexside bits: 1 south, 2 south-west, 4 north-west, 8 north, 16 north-east, 32 south-east.
int hexsideBitToward(int c0, int r0, int c1, int r1);
int oppositeHexsideBit(int bit);

int clampColumnToMap(int column);
int clampRowToMap(int row);
bool isOnMapBorderLine(int column, int row);

// Cube coordinates of a hex.
struct CubeHex {
    int x;
    int z;
};
inline CubeHex toCube(int column, int row) { return {column, row - (column + (column & 1)) / 2}; }
inline int cubeColumn(CubeHex h) { return h.x; }
inline int cubeRow(CubeHex h) { return h.z + (h.x + (h.x & 1)) / 2; }

// Even columns sit half a hex lower than odd ones; row 0 is the northern edge. Both are asked on
// every step of a route search: inline.
inline bool areHexesAdjacent(int c0, int r0, int c1, int r1)
{
    if (c0 == c1)
        return r1 == r0 - 1 || r1 == r0 + 1;
    if (c1 != c0 - 1 && c1 != c0 + 1)
        return false;
    if ((c0 & 1) != 0)
        return r1 == r0 || r1 == r0 - 1;
    return r1 == r0 || r1 == r0 + 1;
}

inline int hexDistance(int c0, int r0, int c1, int r1)
{
    const CubeHex a = toCube(c0, r0);
    const CubeHex b = toCube(c1, r1);
    const int ya = -a.x - a.z;
    const int yb = -b.x - b.z;
    return (std::abs(a.x - b.x) + std::abs(ya - yb) + std::abs(a.z - b.z)) / 2;
}

// Ring steps (dx, dz) in walking order: south-east, north-east, north, north-west, south-west,
// south. A ring starts radius steps south-west of the centre.
inline constexpr CubeHex kRingSteps[6] = {{1, 0}, {1, -1}, {0, -1}, {-1, 0}, {-1, 1}, {0, 1}};

// Offers the on-map hexes of the ring to `visitor(column, row, radius) -> bool` and stops at the
// first true. Nothing is offered for a centre off the map or a radius below 1.
template <typename Visitor>
bool walkHexRing(int column, int row, int radius, Visitor visitor)
{
    if (radius < 1 || column < 0 || row < 0 || column > mapMaxColumn || row > mapMaxRow)
        return false;
    CubeHex at = toCube(column, row);
    at.x -= radius;
    at.z += radius;
    for (const CubeHex& step : kRingSteps) {
        for (int i = 0; i < radius; ++i) {
            const int c = cubeColumn(at);
            const int r = cubeRow(at);
            if (c >= 0 && r >= 0 && c <= mapMaxColumn && r <= mapMaxRow && visitor(c, r, radius))
                return true;
            at.x += step.x;
            at.z += step.z;
        }
    }
    return false;
}

// Rings 1..count in turn, each walked with a fresh copy of the visitor; true at the first ring
// in which a hex was accepted.
template <typename Visitor>
bool searchHexRings(int column, int row, int count, const Visitor& visitor)
{
    for (int radius = 1; radius <= count; ++radius)
        if (walkHexRing(column, row, radius, Visitor(visitor)))
            return true;
    return false;
}

// Calls `visit(column, row)` for the on-map neighbours in column order c - 1, c, c + 1 and
// rising rows; stops at the first true and answers it.
template <typename Visit>
bool anyNeighbour(int column, int row, Visit visit)
{
    const int upper = (column & 1) != 0 ? row - 1 : row;  // the first row in the side columns
    const int neighbours[6][2] = {{column - 1, upper}, {column - 1, upper + 1}, {column, row - 1},
                                  {column, row + 1},   {column + 1, upper},     {column + 1, upper + 1}};
    for (const auto& n : neighbours)
        if (isOnMap(n[0], n[1]) && visit(n[0], n[1]))
            return true;
    return false;
}

// The straight line of hexes from (c1, r1) to (c2, r2), both ends included, written to `out` (at
// most `capacity` hexes, the first ones); answers how many were written. Each step goes to the
// neighbour, in its own column or the next one toward the end, that is nearer the end and whose
// slope to the end is nearest the slope of the whole line. Lines are traced from the end with
// the smaller row, so a line and its reverse hold the same hexes. With an end off the map the
// line is the start hex alone.
int hexLineBetween(int c1, int r1, int c2, int r2, int (*out)[2], int capacity);

// Some neighbour's first unit belongs to the force (2 = an empty neighbour).
bool findAdjacentForceHex(int column, int row, int force);
// Some neighbour's first unit belongs to the force and is a ground unit.
bool isAnyNeighbourOfForce(int column, int row, int force);
// Some neighbour was captured (and shown) this side and is owned by the side to move.
bool hasCapturedNeighbourOfSide(int column, int row);
// On the map and the first unit belongs to the force (force 2 asks for an empty hex).
bool isHexOfForce(int column, int row, int force);
