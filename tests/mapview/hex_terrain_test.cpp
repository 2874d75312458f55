// The terrain of one hex: layer order, cells chosen by masks, ground conditions, broken bridges,
// hidden entrenchments, and the sheet table.
#include "mapview/hex_terrain.h"

#include "model/program_state.h"
#include "graphics/bitmap_drawing.h"
#include "graphics/standard_bitmaps.h"
#include "map_view_fixture.h"

#include <functional>

namespace {

using zarvonne::test::ScenarioBuilder;

// Draws single hexes into the map back buffer and reads back which sheet cell shows at the centre.
// The tests write feature masks and flags into terrainGrid, and region labels for water, then call
// drawnCell, which returns a name such as "tiles_river (1, 0)". As later layers cover earlier
// ones, that name tells which layer was drawn last. Options, the program state and the loaded
// sheets are globals that the tests change before drawing. The last tests check the sheet table
// and the large terrain pictures.
class HexTerrainTest : public MapViewTest {
protected:
    // The terrain of (5, 6) alone at the top left of the buffer; the name of its centre cell.
    std::string drawnCell(int column = 5, int row = 6, int sideMarks = 5)
    {
        // Overwrites the buffer first, so a drawing that does nothing can't pass with the cell
        // left by the call before. The default side marks of 5 are bits 0x01 and 0x04, those of
        // the first force.
        scribble();
        drawHexTerrain(*mapBackBufferDc, column, row, 0, 0, sideMarks);
        return cellNameAt(hexBoxWidth() / 2, hexBoxHeight() / 2);
    }
    // Returns a reference into the shared grid, so writing through it changes the hex that is
    // drawn next.
    TerrainTile& tile(int column = 5, int row = 6) { return terrainGrid[hexIndex(column, row)]; }
};

// Each layer names what it sets on a hex and the cell it must show; every layer drawn together
// with the one before it must cover it.
struct Layer {
    const char* name;
    std::function<void(TerrainTile&)> set;
    std::string cell;
};

// Walks the layers from the bottom up and draws each one over its predecessor alone. If every
// neighbouring pair is in order, the whole stack is.
TEST_F(HexTerrainTest, Layers_EachCoversTheOneBefore)
{
    // The byte at a feature's index is its mask of sides. A mask m picks column (m - 1) / 8 and
    // row (m - 1) % 8, so 1 gives (0, 0) and 9 gives (1, 0).
    const auto area = [](int feature) { return [feature](TerrainTile& t) { t.byteAt(feature) = 1; }; };
    const auto line = [](int feature) { return [feature](TerrainTile& t) { t.byteAt(feature) = 9; }; };
    const std::string a = " (0, 0)";  // mask 1
    const std::string l = " (1, 0)";  // mask 9
    // The order of this table is the drawing order, not the order of the feature numbers: hills,
    // number 5, come after jungle, number 29, and water, 10 and 11, after the canals. A new layer
    // belongs at its place in the stack, because a row is tested only against its neighbours.
    const Layer layers[] = {
        {"background", [](TerrainTile&) {}, cellName("tiles_misc", 9, 1)},  // variant 1 + 4 x 2 = 9
        {"arid", area(1), "tiles_arid" + a},
        {"sand", area(2), "tiles_sandy" + a},
        {"dunes", area(3), "tiles_r_sandy" + a},
        {"badlands", area(4), "tiles_badlands" + a},
        {"mountains", area(6), "tiles_mountainous" + a},
        {"alpine", area(7), "tiles_impassable" + a},
        {"marsh", area(8), "tiles_marsh" + a},
        {"flooded marsh", area(9), "tiles_floodedmarsh" + a},
        {"cropland", area(12), "tiles_l_cultivated" + a},
        {"bocage", area(13), "tiles_h_cultivated" + a},
        {"forest", area(27), "tiles_d_forest" + a},
        {"evergreen", area(26), "tiles_c_forest" + a},
        {"light woods", area(28), "tiles_m_forest" + a},
        {"jungle", area(29), "tiles_t_forest" + a},
        {"hills over the forests", area(5), "tiles_hills_overlay" + a},
        {"urban", area(14), "tiles_l_urban" + a},
        {"dense urban", area(15), "tiles_h_urban" + a},
        {"urban ruin", area(16), "tiles_rl_urban" + a},
        {"dense urban ruin", area(17), "tiles_rh_urban" + a},
        {"rocky", area(18), "tiles_rocky" + a},
        {"escarpment", line(19), "tiles_escarpment" + l},
        {"major escarpment", line(20), "tiles_major_escarpment" + l},
        {"snow", [](TerrainTile& t) { t.conditionFlags |= kHexSnowy; }, "tiles_snow (7, 7)"},
        {"border", [](TerrainTile& t) { t.borderSides = 0x08; }, cellName("borders", 2, 3)},
        {"fortified line", line(30), "tiles_fortifiedline" + l},
        {"wadi", line(21), "tiles_dry_river" + l},
        {"river", line(22), "tiles_river" + l},
        {"super river", line(23), "tiles_major_river" + l},
        {"canal", line(24), "tiles_canal" + l},
        {"Suez canal", line(25), "tiles_major_canal" + l},
        {"shallow water", area(10), "tiles_s_water" + a},
        {"deep water", area(11), "tiles_d_water" + a},
        {"road", line(31), "tiles_road" + l},
        {"improved road", line(32), "tiles_improvedroad" + l},
        {"rail", line(33), "tiles_railroad" + l},
        {"broken rail", line(34), "tiles_damaged_railroad" + l},
        {"peak mark", [](TerrainTile& t) { t.conditionFlags |= kHexPeak; }, cellName("tiles_misc", 0, 3)},
        {"contamination mark", [](TerrainTile& t) { t.conditionFlags |= kHexContaminated; },
         cellName("tiles_misc", 0, 4)},
    };
    // The snow row needs the environment rule. The hills row needs the overlay sheet, without
    // which hills are drawn below the forests.
    gameOptions.option[kOptionEnvironment] = 1;
    ASSERT_TRUE(hillsOverlayLoaded);
    for (std::size_t k = 0; k < std::size(layers); ++k) {
        // Clears the hex so that only two layers are on it. The flag rows set their bits with |=,
        // so the peak flag is still there when contamination is drawn over it.
        tile() = TerrainTile{};
        if (k > 0)
            layers[k - 1].set(tile());
        layers[k].set(tile());
        EXPECT_EQ(drawnCell(), layers[k].cell) << layers[k].name << " over " << (k > 0 ? layers[k - 1].name : "");
    }
}

TEST_F(HexTerrainTest, HillsWithoutTheOverlaySheet_LieUnderMountainsAndForests)
{
    // Without the overlay, hills become an ordinary ground layer from the sheet tiles_hills.
    hillsOverlayLoaded = false;
    tile().byteAt(kFeatureHills) = 1;
    EXPECT_EQ(drawnCell(), "tiles_hills (0, 0)");
    // Mask 2 picks row 1, so the expected cell differs from the hills' (0, 0) in place as well as
    // in sheet.
    tile().byteAt(kFeatureMountains) = 2;
    EXPECT_EQ(drawnCell(), "tiles_mountainous (0, 1)");
    tile().byteAt(kFeatureMountains) = 0;
    tile().byteAt(kFeatureForest) = 1;
    EXPECT_EQ(drawnCell(), "tiles_d_forest (0, 0)");
}

// Checks the step from mask to cell. Mask 20 gives 19 / 8 = 2 and 19 % 8 = 3, hence (2, 3).
TEST_F(HexTerrainTest, MaskCells)
{
    struct Case {
        int feature;
        int mask;
        int column, row;
        std::string cell;
    };
    // A forest open on all six sides, mask 63, has several pictures chosen by the hex's place: (9,
    // 1) at (5, 6) but (8, 0) at (4, 4). The river has none and takes the plain (7, 6). Bit 64 is
    // dropped when sides are set, so 127 acts as 63 and 65 as 1, while 64 alone is the lone hex at
    // (7, 7).
    const Case cases[] = {
        {kFeatureForest, 63, 5, 6, "tiles_d_forest (9, 1)"},
        {kFeatureForest, 63, 4, 4, "tiles_d_forest (8, 0)"},
        {kFeatureForest, 127, 5, 6, "tiles_d_forest (9, 1)"},
        {kFeatureForest, 65, 5, 6, "tiles_d_forest (0, 0)"},
        {kFeatureForest, 64, 5, 6, "tiles_d_forest (7, 7)"},
        {kFeatureForest, 20, 5, 6, "tiles_d_forest (2, 3)"},
        {kFeatureRiver, 63, 5, 6, "tiles_river (7, 6)"},
        {kFeatureRoad, 1, 5, 6, "tiles_road (0, 0)"},
    };
    for (const Case& c : cases) {
        tile(c.column, c.row) = TerrainTile{};
        tile(c.column, c.row).byteAt(c.feature) = static_cast<std::uint8_t>(c.mask);
        EXPECT_EQ(drawnCell(c.column, c.row), c.cell) << c.feature << " mask " << c.mask;
    }
}

TEST_F(HexTerrainTest, BadMasks_LineMaskBeyondTheSheetIsLeftOut)
{
    tile().byteAt(kFeatureArid) = 1;
    // Mask 200 would need column 199 / 8 = 24, which the sheet doesn't have. The road is skipped
    // and the arid ground below stays visible.
    tile().byteAt(kFeatureRoad) = 200;
    EXPECT_EQ(drawnCell(), "tiles_arid (0, 0)");
    tile().byteAt(kFeatureForest) = 128;  // no side left after the reduction: the lone hex
    EXPECT_EQ(drawnCell(), "tiles_d_forest (7, 7)");
}

// The bits run clockwise from north, 0x01, to north-west, 0x20, and 64 stands for no matching
// neighbour. Sides off the map count as matching, so a layer runs on to the map's edge. The hex's
// own flag plays no part.
TEST_F(HexTerrainTest, NeighbourFlagMask_SharedSidesAndMapEdges)
{
    EXPECT_EQ(neighbourFlagMask(kHexSnowy, 5, 5), 64);  // a lone hex
    terrainGrid[hexIndex(5, 4)].conditionFlags = kHexSnowy;  // north
    terrainGrid[hexIndex(6, 5)].conditionFlags = kHexSnowy;  // odd column 5: south-east is (6, 5)
    EXPECT_EQ(neighbourFlagMask(kHexSnowy, 5, 5), 0x01 | 0x04);
    // The snowy neighbours don't count for mud: only the flag asked for is looked at.
    EXPECT_EQ(neighbourFlagMask(kHexMuddy, 5, 5), 64);
    // Column 0 at row 0: north, north-west and south-west lie off the map.
    EXPECT_EQ(neighbourFlagMask(kHexSnowy, 0, 0), 0x01 | 0x10 | 0x20);
    // The value 8 is looked up in ownerAndWeather and not in conditionFlags. Only the northern hex
    // carries it, so the mask is 0x01.
    terrainGrid[hexIndex(5, 4)].ownerAndWeather = 0x08;
    EXPECT_EQ(neighbourFlagMask(8, 5, 5), 0x01);
}

// Either switch alone, the environment option off or the advanced rules off, leaves the ground
// bare. The snow flag stays set throughout the first three steps, so only the rules change the
// picture.
TEST_F(HexTerrainTest, GroundConditions_OnlyUnderTheEnvironmentRuleWithAdvancedRules)
{
    tile().byteAt(kFeatureArid) = 1;
    tile().conditionFlags = kHexSnowy;
    gameOptions.option[kOptionEnvironment] = 0;
    EXPECT_EQ(drawnCell(), "tiles_arid (0, 0)");
    gameOptions.option[kOptionEnvironment] = 1;
    EXPECT_EQ(drawnCell(), "tiles_snow (7, 7)");
    advancedRulesOff = 1;
    EXPECT_EQ(drawnCell(), "tiles_arid (0, 0)");
    advancedRulesOff = 0;
    // Plain assignment replaces the snow flag, so mud is tested alone. With no muddy neighbour the
    // mask is 64, which gives the cell (7, 7).
    tile().conditionFlags = kHexMuddy;
    EXPECT_EQ(drawnCell(), "tiles_mud (7, 7)");
    tile().conditionFlags = 0;
    tile().ownerAndWeather = 0x08;
    EXPECT_EQ(drawnCell(), "tiles_frozen (7, 7)");
    // In view 4 the frozen ground comes from a cell of tiles_misc instead of a sheet of its own.
    useView(4);
    EXPECT_EQ(drawnCell(), cellName("tiles_misc", 2, 7));
}

TEST_F(HexTerrainTest, RoadOverBrokenBridge_DamagedSheetOrNothing)
{
    gameOptions.option[kOptionEnvironment] = 1;
    // River mask 9 gives (1, 0) and road mask 18 gives (2, 1), so the name shows which of the two
    // lies on top.
    tile().byteAt(kFeatureRiver) = 9;
    tile().byteAt(kFeatureRoad) = 18;
    EXPECT_EQ(drawnCell(), "tiles_road (2, 1)");
    tile().conditionFlags = kHexBridgeDestroyed;
    EXPECT_EQ(drawnCell(), "tiles_road_damaged_bridge (2, 1)");
    // Empties the damaged bridge sheet. The road is then left out altogether, not drawn whole, and
    // the river shows through.
    tilesRoadDamagedBridgeBitmap.current = UberBitmapImage{};
    EXPECT_EQ(drawnCell(), "tiles_river (1, 0)");
    // Assigning the flag also clears the broken bridge, so the road returns, now from the snow
    // sheet but at the same cell.
    tile().conditionFlags = kHexSnowy;
    EXPECT_EQ(drawnCell(), "tiles_road_snow (2, 1)");
}

TEST_F(HexTerrainTest, Entrenchment_HiddenInPlayOnAnUnseenHex)
{
    // The marks passed in, 5, share no bit with the hex's 0, so play shows only the background
    // cell (9, 1). Once the hex has 0x04 the entrenchment appears.
    tile().entrenchment = 50;
    EXPECT_EQ(drawnCell(5, 6, 5), cellName("tiles_misc", 9, 1));  // not seen by the first force
    tile().sideMarks = 0x04;
    EXPECT_EQ(drawnCell(5, 6, 5), cellName("tiles_misc", 3, 6));
    tile().sideMarks = 0;
    // The map editor shows the entrenchment although the hex carries no mark.
    programState = kStateMapEditor;
    EXPECT_EQ(drawnCell(5, 6, 5), cellName("tiles_misc", 3, 6));
    // The level picks the picture: 50 gives row 6, 67 gives row 7, and 33 is too low to draw
    // anything.
    tile().entrenchment = 67;
    EXPECT_EQ(drawnCell(5, 6, 5), cellName("tiles_misc", 3, 7));
    tile().entrenchment = 33;
    EXPECT_EQ(drawnCell(5, 6, 5), cellName("tiles_misc", 9, 1));
}

TEST_F(HexTerrainTest, Water_LakesAndCoastsFromTheRegionLabels)
{
    tile().byteAt(kFeatureShallowWater) = 1;
    EXPECT_EQ(drawnCell(), "tiles_s_water (0, 0)");
    // A lake label on the hex swaps the sheet but keeps the cell. The labels live outside the
    // tile, so they have to be cleared separately.
    regionLabels[kLakeRegion][hexIndex(5, 6)] = 4;
    EXPECT_EQ(drawnCell(), "tiles_sl_water (0, 0)");
    regionLabels[kLakeRegion][hexIndex(5, 6)] = 0;
    tile() = TerrainTile{};
    // The tile's shore code picks the cell, 2 giving (0, 1), and the region's shore code picks the
    // sheet: 2 for tiles_dc_water, 1 for tiles_d_water.
    tile().deepShoreCode = 2;
    regionLabels[kShoreCode][hexIndex(5, 6)] = 2;
    EXPECT_EQ(drawnCell(), "tiles_dc_water (0, 1)");
    regionLabels[kShoreCode][hexIndex(5, 6)] = 1;
    EXPECT_EQ(drawnCell(), "tiles_d_water (0, 1)");
}

// Indexes 86 and -1 fall back to tiles_misc, but 85 answers with an empty name and no image, so
// callers must be ready for a sheet that can't be drawn.
TEST_F(HexTerrainTest, SheetTable_NamesAndOutOfRangeIndexes)
{
    EXPECT_STREQ(mapTileSheetName(27), "tiles_d_forest");
    EXPECT_STREQ(mapTileSheetName(84), "tiles_road_snow");
    EXPECT_STREQ(mapTileSheetName(50), "tiles_misc");
    EXPECT_STREQ(mapTileSheetName(86), "tiles_misc");
    EXPECT_STREQ(mapTileSheetName(-1), "tiles_misc");
    EXPECT_STREQ(mapTileSheetName(85), "");
    EXPECT_FALSE(mapTileSheet(85).hasImage());
    // A named sheet without a layout would have no known cells, so the test wants one for every
    // name that isn't empty.
    for (int i = 0; i < kMapTileSheetCount; ++i)
        if (*mapTileSheetName(i) != '\0') {
            EXPECT_NE(findSheetLayout(mapTileSheetName(i)), nullptr) << i;
        }
}

TEST_F(HexTerrainTest, MacroPictures_WaterLeavesOutTheCover)
{
    for (int f = 0; f < kTerrainBackgroundCount; ++f)
        terrainBackgrounds[f].Make(terrainBackgroundNames[f], "");
    // Some overlay slots have no name and are passed over.
    for (int i = 0; i < kTerrainOverlayBackgroundCount; ++i)
        if (terrainOverlayBackgroundNames[i] != nullptr)
            terrainOverlayBackgrounds[i].Make(terrainOverlayBackgroundNames[i], "");
    tile().byteAt(kFeatureDeepWater) = 63;
    tile().byteAt(kFeatureForest) = 63;
    // The size of one large terrain picture; (76, 51) is its centre.
    platform::Surface picture(152, 102);
    platform::DrawContext dc(&picture);
    // The return value tells the caller whether water fills the hex, in which case the cover is
    // not to be drawn. Forest is set as well, and the base must ignore it.
    EXPECT_TRUE(drawMacroTerrainBase(dc, 5, 6, 0, 0));
    EXPECT_EQ(placeholderCellOf(picture.colorAt(76, 51)).value().sheet,
              sheetLayoutIndex(*findSheetLayout("bk_water_deep")));
    // With the water gone the base reports false, and the cover call then puts the forest over it.
    tile().byteAt(kFeatureDeepWater) = 0;
    EXPECT_FALSE(drawMacroTerrainBase(dc, 5, 6, 0, 0));
    drawMacroTerrainCover(dc, 5, 6, 0, 0);
    EXPECT_EQ(placeholderCellOf(picture.colorAt(76, 51)).value().sheet,
              sheetLayoutIndex(*findSheetLayout("bk_forest_d")));
}

}  // namespace
