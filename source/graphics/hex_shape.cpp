// The hex of each map view as pixels.
#include "graphics/hex_shape.h"

#include <algorithm>

HexShape hexShapeFor(int viewMode)
{
    const ViewMetrics& v = viewMetrics(viewMode);
    const int w = v.boxWidth;
    const int r = v.rowHeight;
    // The top edge runs from W - S to S: half-length S - W/2 either side of the centre W/2.
    const int left = w - v.columnSpacing;
    const int right = v.columnSpacing;
    return {w, v.boxHeight, v.columnSpacing, r,
            {{{left, 0}, {right, 0}, {w, r / 2}, {right, r}, {left, r}, {0, r / 2}}}};
}

HexPoint hexCentre(const HexShape& shape) { return {shape.boxWidth / 2.0, shape.rowHeight / 2.0}; }

namespace {

// Twice the signed area of (a, b, p), with p given in doubled coordinates so that pixel centres
// are whole numbers: exact integer arithmetic, no rounding at the edges.
long long edgeSide(const std::array<int, 2>& a, const std::array<int, 2>& b, long long px2, long long py2)
{
    const long long ax = 2LL * a[0], ay = 2LL * a[1], bx = 2LL * b[0], by = 2LL * b[1];
    return (bx - ax) * (py2 - ay) - (by - ay) * (px2 - ax);
}

}  // namespace

bool hexOwnsPixel(const HexShape& shape, int x, int y)
{
    const long long px2 = 2LL * x + 1;
    const long long py2 = 2LL * y + 1;
    for (int k = 0; k < 6; ++k) {
        const auto& a = shape.corners[k];
        const auto& b = shape.corners[(k + 1) % 6];
        const long long s = edgeSide(a, b, px2, py2);
        // Corners run clockwise on the screen (y down), so the inside is where s > 0.
        if (s < 0)
            return false;
        if (s == 0) {
            // On the edge: kept only for a top edge (flat, inside below it) or a left edge (the
            // edge runs upward on the screen, inside to its right).
            const bool top = a[1] == b[1] && b[0] > a[0];
            const bool leftEdge = b[1] < a[1];
            if (!top && !leftEdge)
                return false;
        }
    }
    return true;
}

HexPoint hexSideMidpoint(const HexShape& shape, int side)
{
    const int k = ((side % 6) + 6) % 6;
    const auto& a = shape.corners[k];
    const auto& b = shape.corners[(k + 1) % 6];
    return {(a[0] + b[0]) / 2.0, (a[1] + b[1]) / 2.0};
}

std::array<double, 6> hexSideReach(const HexShape& shape, double x, double y)
{
    const HexPoint c = hexCentre(shape);
    std::array<double, 6> reach{};
    for (int k = 0; k < 6; ++k) {
        const HexPoint m = hexSideMidpoint(shape, k);
        // The side's line is where the projection onto the centre-to-midpoint direction equals
        // that direction's own length: the outward side normals of a hex whose corners all lie
        // on its box point along centre-to-midpoint only up to the slant, so measure along the
        // side's true normal instead.
        const auto& a = shape.corners[k];
        const auto& b = shape.corners[(k + 1) % 6];
        const double nx = b[1] - a[1];
        const double ny = -(b[0] - a[0]);
        const double sideDistance = (m.x - c.x) * nx + (m.y - c.y) * ny;
        reach[k] = ((x - c.x) * nx + (y - c.y) * ny) / sideDistance;
    }
    return reach;
}

std::array<int, 2> hexBoxOrigin(const HexShape& shape, int column, int row)
{
    const bool even = (column % 2) == 0;
    return {column * shape.columnSpacing, row * shape.rowHeight + (even ? shape.rowHeight / 2 : 0)};
}
