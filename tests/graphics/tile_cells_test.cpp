// The cell rule: which cell of a sheet a feature's hexside mask selects.
#include "graphics/tile_cells.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

// Pins down how a hexside mask, and for area features the map position too, turns into a column
// and row of a tile sheet. The first test runs listed cases through the area and edge rules; the
// second calls the two underlying cell functions directly to show that their results never
// collide.
TEST(TileCells, AreaAndEdgeRule_Table)
{
    struct Case {
        const char* what;
        bool area;
        int mask, column, row;
        TileCell cell;
    };
    // Masks run down columns of eight: mask 9 gives column (9 - 1) / 8 = 1, row 0. With all sides
    // set, an area uses the position modulo 4: (5, 6) becomes (1, 2), variant 1 + 2 * 4 = 9, in
    // column 8 + 9 / 8 = 9, row 1.
    const Case cases[] = {
        {"one side", true, 1, 0, 0, {0, 0}},
        {"mask 8 ends column 0", true, 8, 0, 0, {0, 7}},
        {"mask 9 starts column 1", true, 9, 0, 0, {1, 0}},
        {"every side at 5, 6 is variant 9", true, 63, 5, 6, {9, 1}},
        {"every side at 0, 0 is variant 0", true, 63, 0, 0, {8, 0}},
        {"variant 15", true, 63, 3, 3, {9, 7}},
        {"the pattern repeats every 4", true, 63, 9, 10, {9, 1}},
        {"left of the map continues the pattern", true, 63, -3, -2, {9, 1}},
        {"127 as 63", true, 127, 5, 6, {9, 1}},
        {"65 as 1", true, 65, 5, 6, {0, 0}},
        {"the lone hex", true, 64, 5, 6, {7, 7}},
        {"128 has no side left: the lone hex", true, 128, 0, 0, {7, 7}},
        {"river 63 is a mask, not a variant", false, 63, 5, 6, {7, 6}},
        {"edge lone hex", false, 64, 0, 0, {7, 7}},
        {"edge mask beyond the sheet draws nothing", false, 65, 0, 0, {-1, -1}},
        {"edge mask 0 draws nothing", false, 0, 0, 0, {-1, -1}},
    };
    for (const Case& c : cases) {
        const TileCell got = c.area ? areaTileCell(c.mask, c.column, c.row) : edgeTileCell(c.mask);
        EXPECT_EQ(got, c.cell) << c.what << ": (" << got.column << ", " << got.row << ")";
    }
}

TEST(TileCells, MasksAndVariantsFillTheTenByEightSheetOnce)
{
    std::set<std::pair<int, int>> seen;
    for (int mask = 1; mask <= 64; ++mask) {
        const TileCell c = maskTileCell(mask);
        EXPECT_TRUE(seen.insert({c.column, c.row}).second) << mask;
    }
    for (int v = 0; v < kTileVariantCount; ++v) {
        const TileCell c = variantTileCell(v);
        EXPECT_TRUE(seen.insert({c.column, c.row}).second) << v;
    }
    // 64 masks and 16 variants make 80 different cells. Pairs sort by column first, so the set's
    // two ends give the lowest and highest column.
    EXPECT_EQ(seen.size(), 80u);
    EXPECT_EQ(seen.begin()->first, 0);
    EXPECT_EQ(seen.rbegin()->first, 9);
}
