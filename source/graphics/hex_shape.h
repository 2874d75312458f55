// The hex of each map view as pixels: its corners in the picture box, which pixels it owns, the
// midpoints of its sides and where a map hex's box lies. One definition for the art generator,
// the drawing code and the tests.
#pragma once

#include <array>

#include "graphics/view_metrics.h"

struct HexPoint {
    double x;
    double y;
};

// A flat-topped hex in its box: the side corners at x 0 and W, the top and bottom edges
// S - W/2 either side of the centre, the hex R high. Corners are whole pixels in every view.
struct HexShape {
    int boxWidth;
    int boxHeight;
    int columnSpacing;
    int rowHeight;
    // Clockwise from the top-left corner: top-left, top-right, right, bottom-right, bottom-left,
    // left. Corner k and k + 1 bound side k in the order N, NE, SE, S, SW, NW, except that the
    // N side runs from corner 0 to corner 1 and the NW side from corner 5 to corner 0.
    std::array<std::array<int, 2>, 6> corners;
};

HexShape hexShapeFor(int viewMode);

HexPoint hexCentre(const HexShape& shape);

// Whether the pixel (x, y) of the box belongs to the hex: its centre lies inside, or on a top
// or left edge. Neighbouring hexes so own every pixel of the map exactly once.
bool hexOwnsPixel(const HexShape& shape, int x, int y);

// The midpoint of a side (0 N … 5 NW), in box pixels. A neighbour's opposite side has the same
// midpoint once moved by the offset between the two boxes.
HexPoint hexSideMidpoint(const HexShape& shape, int side);

// How far a box point lies towards each side: 0 at the centre, 1 on the side's line.
std::array<double, 6> hexSideReach(const HexShape& shape, double x, double y);

// The top-left corner of a map hex's box on a picture of the whole map whose column 0, row 0
// box starts at (0, 0): even columns sit half a row lower.
std::array<int, 2> hexBoxOrigin(const HexShape& shape, int column, int row);
