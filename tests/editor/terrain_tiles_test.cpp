// The map editor's tiles: what each writes and removes, the flags the ground refuses, erasing,
// and the contour codes a hex gets from its neighbours.
#include "editor/terrain_contours.h"
#include "editor/terrain_tiles.h"

#include "model/hex_map.h"
#include "model/hex_marks.h"
#include "model/terrain_tile.h"
#include "support/scenario_builder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <set>
#include <vector>

namespace {

using zarvonne::test::ScenarioBuilder;

TerrainTile& tileAt(int column, int row) { return terrainGrid[hexIndex(column, row)]; }

// Every feature byte 0x40, the interdiction byte and every flag bit set.
void fillEveryByte(int column, int row)
{
    TerrainTile& tile = tileAt(column, row);
    tile.interdiction = 7;
    for (int f = 1; f <= kLastTerrainFeature; ++f)
        tile.byteAt(f) = 0x40;
    tile.conditionFlags = 0xFF;
}

struct TileCase {
    int tile;
    std::uint8_t value;                // the tile's own byte afterwards
    std::vector<int> cleared;          // feature bytes emptied
};

const std::vector<int> kForestClears{2, 3, 6, 7, 8, 9, 10, 11, 12, 13, 18};

const TileCase kTileCases[] = {
    {0, 0, {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 18, 19, 20}},
    {1, 0x40, {10, 11}},
    {2, 0x40, {10, 11, 26, 27, 28, 29}},
    {3, 0x40, {10, 11}},
    {4, 0x40, {10, 11}},
    {5, 0x40, {10, 11}},
    {6, 0x40, {10, 11, 12, 13, 26, 27, 28, 29}},
    {7, 0x40, {10, 11, 12, 13, 26, 27, 28, 29}},
    {8, 0x40, {1, 3, 5, 9, 10, 11, 12, 13, 18, 19, 20, 26, 27, 28, 29}},
    {9, 0x40, {1, 3, 5, 8, 10, 11, 12, 13, 18, 19, 20, 26, 27, 28, 29}},
    {10, 0x3f, {11}},
    {11, 0x3f, {10}},
    {12, 0x40, {6, 7, 8, 9, 10, 11}},
    {13, 0x40, {6, 7, 8, 9, 10, 11}},
    {14, 0x40, {7, 10, 11}},
    {15, 0x40, {7, 10, 11}},
    {16, 0x40, {7, 10, 11}},
    {17, 0x40, {7, 10, 11}},
    {18, 0x40, {8, 9, 10, 11}},
    {19, 0x3f, {20, 10, 11}},
    {20, 0x3f, {19, 10, 11}},
    {21, 0x40, {22, 23, 24, 25, 10, 11}},
    {22, 0x40, {21, 23, 24, 25}},
    {23, 0x40, {21, 22, 24, 25}},
    {24, 0x40, {21, 22, 23, 25}},
    {25, 0x40, {21, 22, 23, 24}},
    {26, 0x40, kForestClears},
    {27, 0x40, kForestClears},
    {28, 0x40, kForestClears},
    {29, 0x40, kForestClears},
    {30, 0x3f, {10, 11}},
    {31, 0x40, {32}},
    {32, 0x40, {31}},
    {33, 0x40, {34}},
    {34, 0x40, {33}},
};

class TerrainTilesTest : public ::testing::Test {
protected:
    ScenarioBuilder builder{19, 19};
};

}  // namespace

TEST_F(TerrainTilesTest, FeatureTiles_WriteTheirByteAndClearWhatCannotShareTheHex)
{
    for (const TileCase& c : kTileCases) {
        fillEveryByte(5, 5);
        TerrainTile before = tileAt(5, 5);
        ASSERT_TRUE(placeTile(5, 5, c.tile));
        const TerrainTile& after = tileAt(5, 5);
        const std::set<int> cleared(c.cleared.begin(), c.cleared.end());
        EXPECT_EQ(after.interdiction, 7) << "tile " << c.tile << ": the interdiction byte is no feature";
        for (int f = 1; f <= kLastTerrainFeature; ++f) {
            const int want = f == c.tile ? c.value : cleared.count(f) != 0 ? 0 : before.byteAt(f);
            EXPECT_EQ(after.byteAt(f), want) << "tile " << c.tile << " byte " << f;
        }
        // Water keeps only contamination, mud, snow and a destroyed bridge.
        const int flags = c.tile == 10 || c.tile == 11 ? 0xE8 : 0xFF;
        EXPECT_EQ(after.conditionFlags, flags) << "tile " << c.tile;
    }
}

// The fill stamps its hexes through the masks: every tile, on records of every kind of byte,
// must come out as the stamp itself leaves them.
TEST(TileStampMasks, GiveWhatTheStampGivesForEveryTile)
{
    std::vector<std::array<std::uint8_t, sizeof(TerrainTile)>> records(4);
    for (std::size_t i = 0; i < sizeof(TerrainTile); ++i) {
        records[0][i] = 0;
        records[1][i] = 0xFF;
        records[2][i] = static_cast<std::uint8_t>(i * 37 + 11);
        records[3][i] = static_cast<std::uint8_t>(i % 2 == 0 ? 0x5A : 0xA5);
    }
    for (int tile = -1; tile <= kLastFlagTile + 1; ++tile) {
        const TileStamp stamp = tileStamp(tile);
        const TileStampMasks masks = stampMasks(stamp);
        for (std::size_t k = 0; k < records.size(); ++k) {
            TerrainTile byStamp;
            TerrainTile byMasks;
            std::memcpy(&byStamp, records[k].data(), sizeof byStamp);
            std::memcpy(&byMasks, records[k].data(), sizeof byMasks);
            stamp.apply(byStamp);
            masks.apply(byMasks);
            EXPECT_EQ(std::memcmp(&byStamp, &byMasks, sizeof byStamp), 0) << "tile " << tile << ", record " << k;
        }
    }
}

TEST_F(TerrainTilesTest, UnusedTileNumbers_ActAsOpenGround)
{
    for (const int tile : {35, 36, 37, 45, 47, 200, -1}) {
        fillEveryByte(5, 5);
        ASSERT_TRUE(placeTile(5, 5, tile));
        EXPECT_EQ(tileAt(5, 5).byteAt(kFeatureHills), 0) << tile;
        EXPECT_EQ(tileAt(5, 5).byteAt(kFeatureUrban), 0x40) << tile;
    }
}

TEST_F(TerrainTilesTest, FlagTiles_SetTheirBitWhereTheGroundAllowsIt)
{
    struct Case {
        int tile;
        int ground;    // the feature of the hex (0 none)
        bool placed;
    };
    const Case cases[] = {
        {38, 0, true},  // beside the deep water at (10, 9)
        {38, kFeatureDeepWater, false},
        {39, 0, true},  {39, kFeatureShallowWater, false}, {39, kFeatureDeepWater, false},
        {40, kFeatureHills, true}, {40, kFeatureShallowWater, false},
        {41, 0, true},  {41, kFeatureDeepWater, false},
        {42, kFeatureDeepWater, true},
        {43, 0, true},  {43, kFeatureSand, false}, {43, kFeatureDunes, false}, {43, kFeatureMarsh, false},
        {43, kFeatureFloodedMarsh, false}, {43, kFeatureShallowWater, false},
        {44, kFeatureMarsh, true}, {44, kFeatureSand, false}, {44, kFeatureDunes, false},
        {44, kFeatureDeepWater, false},
    };
    for (const Case& c : cases) {
        builder.feature(10, 9, kFeatureDeepWater, 0x3f);
        TerrainTile& tile = tileAt(10, 10);
        std::memset(&tile, 0, sizeof tile);
        if (c.ground != 0)
            tile.byteAt(c.ground) = 0x40;
        const TerrainTile before = tile;
        EXPECT_EQ(placeTile(10, 10, c.tile), c.placed) << c.tile << " on " << c.ground;
        TerrainTile expected = before;
        if (c.placed)
            expected.conditionFlags = flagTileBit(c.tile);
        EXPECT_EQ(std::memcmp(&tile, &expected, sizeof tile), 0) << c.tile << " on " << c.ground;
    }
    // No deep water beside: no anchorage.
    EXPECT_FALSE(placeTile(3, 3, 38));
    EXPECT_EQ(tileAt(3, 3).conditionFlags, 0);
}

TEST_F(TerrainTilesTest, Erase_TakesOffOnlyTheTilesFeatureOrFlag)
{
    fillEveryByte(4, 4);
    eraseTileAt(4, 4, kFeatureForest);
    EXPECT_EQ(tileAt(4, 4).byteAt(kFeatureForest), 0);
    EXPECT_EQ(tileAt(4, 4).byteAt(kFeatureJungle), 0x40);
    eraseTileAt(4, 4, 41);
    EXPECT_EQ(tileAt(4, 4).conditionFlags, 0xF7);
    eraseTileAt(4, 4, 0);
    EXPECT_EQ(tileAt(4, 4).interdiction, 7);
    fillEveryByte(25, 5);  // beyond the bounds
    eraseTileAt(25, 5, kFeatureForest);
    EXPECT_EQ(tileAt(25, 5).byteAt(kFeatureForest), 0x40);
}

TEST_F(TerrainTilesTest, ContourCodes_FollowTheNeighbours)
{
    // Forest ringed by forest joins every side; alone it fills the hex.
    for (const int f : {kFeatureForest}) {
        builder.feature(5, 5, f, 0x40);
        EXPECT_EQ(contourCode(5, 5, f), 0x40);
        for (const auto& n : {std::array{5, 4}, std::array{5, 6}, std::array{4, 4}, std::array{4, 5},
                              std::array{6, 4}, std::array{6, 5}})
            builder.feature(n[0], n[1], f, 0x40);
        EXPECT_EQ(contourCode(5, 5, f), 0x3f);
    }
    // Light woods north of a road hex: the road reaches north only (0x01, the top side).
    builder.feature(10, 10, kFeatureRoad, 0x40).feature(10, 9, kFeatureImprovedRoad, 0x40);
    EXPECT_EQ(contourCode(10, 10, kFeatureRoad), 0x01);
    builder.feature(10, 11, kFeatureRoad, 0x40);
    EXPECT_EQ(contourCode(10, 10, kFeatureRoad), 0x09);
    // Water alone gets 0; beside one water hex it is edged on the five other sides; in a lake 0x40.
    builder.feature(15, 10, kFeatureShallowWater, 0x3f);
    EXPECT_EQ(contourCode(15, 10, kFeatureShallowWater), 0);
    builder.feature(15, 9, kFeatureShallowWater, 0x3f);
    EXPECT_EQ(contourCode(15, 10, kFeatureShallowWater), 0x3e);
    // An escarpment closed in by escarpments keeps its feature.
    builder.feature(2, 15, kFeatureEscarpment, 0x3f);
    for (const auto& n : {std::array{2, 14}, std::array{2, 16}, std::array{1, 15}, std::array{1, 16},
                          std::array{3, 15}, std::array{3, 16}})
        builder.feature(n[0], n[1], kFeatureMajorEscarpment, 0x3f);
    EXPECT_EQ(contourCode(2, 15, kFeatureEscarpment), 0x40);
}

TEST_F(TerrainTilesTest, ContourCodes_CountOffMapNeighboursExceptForWater)
{
    // The corner hex (0, 0), an even column: north (0x01), north-west (0x20) and south-west
    // (0x10) lie off the map.
    builder.feature(0, 0, kFeatureForest, 0x40);
    EXPECT_EQ(contourCode(0, 0, kFeatureForest), 0x31);
    builder.feature(0, 0, kFeatureDeepWater, 0x3f);
    EXPECT_EQ(contourCode(0, 0, kFeatureDeepWater), 0);
    builder.feature(19, 19, kFeatureFortified, 0x3f);  // odd column, the far corner
    EXPECT_EQ(contourCode(19, 19, kFeatureFortified), 0x3f & ~(0x08 | 0x04 | 0x02));
    EXPECT_EQ(contourCode(20, 19, kFeatureForest), -1);
}

TEST_F(TerrainTilesTest, FillRegion_StopsAtTheFeatureAndTheMapEdge)
{
    // A wall of forest across column 8; the flag fill stops at hexes with the flag.
    for (int r = 0; r <= 19; ++r)
        builder.feature(8, r, kFeatureForest, 0x40);
    markFillRegion(2, 2, kFeatureForest);
    int marked = 0;
    for (int c = 0; c < 30; ++c)
        for (int r = 0; r < 30; ++r)
            marked += tileAt(c, r).workMark;
    EXPECT_EQ(marked, 8 * 20);
    EXPECT_EQ(tileAt(20, 5).workMark, 0);
    for (int r = 0; r <= 19; ++r)
        builder.conditionFlags(4, r, kHexMuddy);
    markFillRegion(2, 2, 38, kHexMuddy);
    EXPECT_EQ(tileAt(3, 7).workMark, 1);
    EXPECT_EQ(tileAt(5, 7).workMark, 0);
}
