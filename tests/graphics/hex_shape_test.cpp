// The hex of each view as pixels: hexes tile the map with no gap and no pixel twice, and
// neighbours share their side midpoints exactly.
#include "graphics/hex_shape.h"

#include <gtest/gtest.h>

#include <vector>

#include "graphics/hexside_bits.h"

// The hex outline is checked as geometry shared by neighbours: corner positions, pixel ownership,
// side midpoints and the reach toward each side. Apart from the corner examples, the tests run
// through every view mode, because each has its own box size and spacing. Boxes of neighbouring
// columns overlap, so hexOwnsPixel has to settle which hex a shared pixel belongs to.
TEST(HexShape, CornersAsTheViewTableGives)
{
    // 2d Large: the top edge from 11 to 40, the side corners at x 0 and 51, half way down.
    const HexShape large = hexShapeFor(0);
    // The corners run clockwise from the left end of the top edge, so index 2 is the right corner
    // and index 5 the left one.
    const std::array<std::array<int, 2>, 6> expected{{{11, 0}, {40, 0}, {51, 22}, {40, 44}, {11, 44}, {0, 22}}};
    EXPECT_EQ(large.corners, expected);
    const HexShape huge = hexShapeFor(5);
    EXPECT_EQ(huge.corners[0], (std::array<int, 2>{22, 0}));
    EXPECT_EQ(huge.corners[2], (std::array<int, 2>{102, 44}));
    const HexShape ultra = hexShapeFor(6);
    EXPECT_EQ(ultra.corners[1], (std::array<int, 2>{5, 0}));
}

TEST(HexShape, SixBySixPatch_OwnsEveryPixelOnce_InEveryView)
{
    for (int mode = 0; mode < viewModeCount; ++mode) {
        const HexShape s = hexShapeFor(mode);
        const int width = 7 * s.columnSpacing + s.boxWidth, height = 8 * s.rowHeight;
        // One counter per pixel of the patch. A count of 0 is a gap between hexes and 2 is an
        // overlap; both are wrong.
        std::vector<int> owners(size_t(width) * height, 0);
        for (int column = 0; column < 8; ++column) {
            // Rows start at -1 because the columns are staggered by half a row, and the lower ones
            // need a hex above row 0 to fill the top of the patch.
            for (int row = -1; row < 8; ++row) {
                const auto origin = hexBoxOrigin(s, column, row);
                for (int y = 0; y < s.boxHeight; ++y)
                    for (int x = 0; x < s.boxWidth; ++x) {
                        const int mx = origin[0] + x, my = origin[1] + y;
                        if (mx >= 0 && my >= 0 && mx < width && my < height && hexOwnsPixel(s, x, y))
                            ++owners[size_t(my) * width + mx];
                    }
            }
        }
        // Inspect the inner 6 x 6 hexes' area, away from the patch's ragged border.
        int wrong = 0;
        for (int my = 2 * s.rowHeight; my < 7 * s.rowHeight; ++my)
            for (int mx = s.columnSpacing; mx < 7 * s.columnSpacing; ++mx)
                wrong += owners[size_t(my) * width + mx] != 1;
        EXPECT_EQ(wrong, 0) << viewMetrics(mode).name;
    }
}

TEST(HexShape, NeighboursShareSideMidpoints_InEveryView)
{
    for (int mode = 0; mode < viewModeCount; ++mode) {
        const HexShape s = hexShapeFor(mode);
        // An even and an odd column are both needed, since the stagger gives them different
        // neighbour rows.
        for (int column : {4, 5}) {
            const auto here = hexBoxOrigin(s, column, 4);
            for (int side = 0; side < kHexSideCount; ++side) {
                const auto n = neighbourAcross(column, 4, side);
                const auto there = hexBoxOrigin(s, n[0], n[1]);
                const HexPoint a = hexSideMidpoint(s, side);
                const HexPoint b = hexSideMidpoint(s, oppositeSide(side));
                // Both midpoints are moved into map coordinates and compared without a tolerance,
                // so that a line leaving one hex meets its continuation in the next.
                EXPECT_EQ(here[0] + a.x, there[0] + b.x) << viewMetrics(mode).name << " side " << side;
                EXPECT_EQ(here[1] + a.y, there[1] + b.y) << viewMetrics(mode).name << " side " << side;
            }
        }
    }
}

TEST(HexShape, SideReach_IsOneOnEachSideAndZeroAtTheCentre)
{
    for (int mode = 0; mode < viewModeCount; ++mode) {
        const HexShape s = hexShapeFor(mode);
        const HexPoint c = hexCentre(s);
        // The result holds one value per side, and at the centre all of them are 0. At a side's
        // midpoint the value for that side is 1.
        for (double r : hexSideReach(s, c.x, c.y))
            EXPECT_NEAR(r, 0.0, 1e-9);
        for (int side = 0; side < 6; ++side) {
            const HexPoint m = hexSideMidpoint(s, side);
            EXPECT_NEAR(hexSideReach(s, m.x, m.y)[side], 1.0, 1e-9) << side;
        }
    }
}
