// Hex geometry of the offset-column map: neighbours, distances, directions, hexsides and rings.
#include "model/hex_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "model/program_state.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"

// Answers questions about distances, directions, lines and neighbours on a map whose even columns
// sit half a row lower than odd ones. Directions come from an angle cut into six sectors, and
// hexside bits are derived from those direction codes. Line tracing walks from neighbour to
// neighbour toward the end, and the adjacent-force, capture and coast tests use the same neighbour
// walk to look for one matching hex. The map limits must be set before these calls.
int hexDistanceAccumulate(int c0, int r0, int c1, int r1)
{
    if (c0 == c1 && r0 == r1)
        return 0;
    int distance = hexDistance(c0, r0, c1, r1);
    if (isOnMap(c0, r0))
        distance += terrainGrid[hexIndex(c0, r0)].extraDistance;
    if (isOnMap(c1, r1))
        distance += terrainGrid[hexIndex(c1, r1)].extraDistance;
    return distance;
}

int hexDirection(int c0, int r0, int c1, int r1)
{
    if (c0 == c1 && r0 == r1)
        return 0;
    int yOffset = 0;
    if ((c0 & 1) != 0 && (c1 & 1) == 0)
        yOffset = -1;
    else if ((c0 & 1) == 0 && (c1 & 1) != 0)
        yOffset = 1;
    // Rows are doubled so that the half-row shift between odd and even columns becomes a whole 1.
    // From an odd column to its north-east neighbour, one row up, y is 2 - 1 = 1 and x is 2.
    const double y = 2.0 * (r0 - r1) + yOffset;
    const double x = 2.0 * (c1 - c0);
    double angle = std::atan2(y, x);
    if (angle < 0)
        angle += 6.283185308;
    // 15 degrees added, then cut into 60-degree sectors.
    const int sector = static_cast<int>((angle + 0.26179938783333334) * 0.9549296584266841);
    // Sectors run counter-clockwise from east, the codes clockwise from south. Due north is 90
    // degrees; 15 more give sector 1, k = 3 and code 4. An angle just under 360 gives sector 6,
    // and k wraps from -2 to 4, the same north-east code as sector 0.
    int k = 4 - sector;
    if (k < 0)
        k += 6;
    static constexpr int kCodes[6] = {0, 1, 3, 4, 5, 7};
    return kCodes[std::clamp(k, 0, 5)];
}

namespace {

// The slope of the line from a hex to the end of a line, in 500ths of a row a column; 999 in
// the end's own column. Integer division, as the line has always been traced.
int lineSlope(int column, int row, int endColumn, int endRow)
{
    // The 999 avoids a division by zero. From (2, 5) to (6, 8) the slope is -1500 / -4 = 375.
    return column == endColumn ? 999 : (row - endRow) * 500 / (column - endColumn);
}

}  // namespace

int hexLineBetween(int c1, int r1, int c2, int r2, int (*out)[2], int capacity)
{
    if (capacity < 1)
        return 0;
    auto inBounds = [](int c, int r) { return c >= 0 && r >= 0 && c <= mapMaxColumn && r <= mapMaxRow; };
    if (!inBounds(c1, r1) || !inBounds(c2, r2)) {
        out[0][0] = c1;
        out[0][1] = r1;
        return 1;
    }
    const bool swapped = r2 < r1;
    if (swapped) {
        std::swap(c1, c2);
        std::swap(r1, r2);
    }
    const int n = hexDistance(c1, r1, c2, r2);
    const int reference = lineSlope(c1, r1, c2, r2);
    std::vector<std::array<int, 2>> line(static_cast<std::size_t>(n) + 1);
    line[0] = {c1, r1};
    line[static_cast<std::size_t>(n)] = {c2, r2};
    int c = c1;
    int r = r1;
    // i is the distance still to go, one less after each step. The loop ends at 2 because the last
    // hex is already stored: with n = 3 it fills places 1 and 2.
    for (int i = n; i >= 2; --i) {
        // Candidates in the current column or the next one toward the end (the left one when
        // the end is not further right); visited left to right, rows rising; the first best wins.
        const int side = c2 > c1 ? c + 1 : c - 1;
        int bestC = -1;
        int bestR = -1;
        int bestGap = 0;
        anyNeighbour(c, r, [&](int nc, int nr) {
            if ((nc != c && nc != side) || hexDistance(nc, nr, c2, r2) >= i)
                return false;
            const int gap = std::abs(lineSlope(nc, nr, c2, r2) - reference);
            if (bestC < 0 || gap < bestGap) {
                bestC = nc;
                bestR = nr;
                bestGap = gap;
            }
            // Answering false keeps the walk going, so that every candidate is compared.
            return false;
        });
        if (bestC < 0) {
            // Cannot happen on a map of whole hexes; should it, the end still closes the line.
            line.resize(static_cast<std::size_t>(n - i + 1));
            line.push_back({c2, r2});
            break;
        }
        c = bestC;
        r = bestR;
        line[static_cast<std::size_t>(n - i + 1)] = {c, r};
    }
    if (swapped)
        std::reverse(line.begin(), line.end());
    // The cut comes after the reversal, so a short buffer keeps the hexes nearest the caller's
    // start.
    const int count = std::min(capacity, static_cast<int>(line.size()));
    for (int k = 0; k < count; ++k) {
        out[k][0] = line[static_cast<std::size_t>(k)][0];
        out[k][1] = line[static_cast<std::size_t>(k)][1];
    }
    return count;
}

int hexsideBitToward(int c0, int r0, int c1, int r1)
{
    switch (hexDirection(c0, r0, c1, r1)) {
    case 1: return 2;
    case 3: return 4;
    case 4: return 8;
    case 5: return 16;
    case 7: return 32;
    // Code 0, which means south or the same hex, lands here.
    default: return 1;
    }
}

int oppositeHexsideBit(int bit)
{
    switch (bit) {
    case 1: return 8;
    case 2: return 16;
    case 4: return 32;
    case 16: return 2;
    case 32: return 4;
    // Bit 8 relies on this branch to turn north into south; a value that is no single hexside bit
    // also gives 1.
    default: return 1;
    }
}

int clampColumnToMap(int column)
{
    column = std::min(column, mapMaxColumn);
    // The lower bound is applied last, so the result is not negative even if the map limit is.
    return column < 1 ? 0 : column;
}

int clampRowToMap(int row)
{
    row = std::min(row, mapMaxRow);
    return row < 1 ? 0 : row;
}

bool isOnMapBorderLine(int column, int row)
{
    return column == 0 || column == mapMaxColumn || row == 0 || row == mapMaxRow;
}

bool findAdjacentForceHex(int column, int row, int force)
{
    return anyNeighbour(column, row, [force](int c, int r) {
        return unitForce(hexOccupant(makeHexStackRef(c, r))) == force;
    });
}

bool isAnyNeighbourOfForce(int column, int row, int force)
{
    return anyNeighbour(column, row, [force](int c, int r) {
        const CUnitType* unit = hexOccupant(makeHexStackRef(c, r));
        return unitForce(unit) == force && isGroundUnit(unit);
    });
}

bool hasCapturedNeighbourOfSide(int column, int row)
{
    return anyNeighbour(column, row, [](int c, int r) {
        const TerrainTile& tile = terrainGrid[hexIndex(c, r)];
        return (tile.turnState & kHexCapturedShown) != 0 && (tile.ownerAndWeather & kHexOwnerForce2) == currentSide;
    });
}

bool isHexOfForce(int column, int row, int force)
{
    // The map test comes first, so no stack is looked up off the map, and an off-map hex answers
    // false even for force 2.
    return isOnMap(column, row) && unitForce(hexOccupant(makeHexStackRef(column, row))) == force;
}

bool HexRef::isCoastalHex(bool includeShallow) const
{
    // A hex with deep water of its own does not count as coast, whatever its neighbours hold.
    if (!isPlayableHex() || hexHasDeepWater())
        return false;
    return anyNeighbour(column, row, [includeShallow](int c, int r) {
        const HexRef n = makeHexRef(c, r);
        return n.hexHasDeepWater() || (includeShallow && n.hexHasShallowWater());
    });
}
