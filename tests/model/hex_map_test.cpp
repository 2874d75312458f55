// Tests of the map grid, the hex handles and the terrain tests.
#include "model/hex_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "model/core_hooks.h"
#include "model/map_extent.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/supply_levels.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"

namespace {

using zarvonne::test::ScenarioBuilder;

// Every yes/no terrain test of a hex, so a case can ask that all of them say no.
bool anyTerrainTest(const HexRef& h)
{
    // The off-map checks cover only the tests named in this chain, so a new yes/no terrain test
    // has to be added here to be covered. The coastal test is asked in its wider form, which takes
    // shallow water as well as deep.
    return h.isPlayableHex() || h.hexHasSand() || h.hexHasDeepWater() || h.hexHasShallowWater() ||
           h.hexHasUrban() || h.hexHasDenseUrban() || h.hexHasForest() || h.isOpenGroundHex() ||
           h.isDryLandHex() || h.hexHasWater() || h.hexHasRiverOrCanal() || h.isRiverineHex() ||
           h.isNavalHex() || h.hexHasAnchorage() || h.hexHasAirfield() || h.hexHasPeak() ||
           h.hexHasAnyUsableRoad() || h.hexAllowsLandMovement() || h.isMapEdgeHex() ||
           h.isExclusionZoneHex() || h.hexHasStrategicFeature() || h.isConcealingHex() ||
           h.isOpenVisibilityHex() || h.bridgeState(2) || h.isCoastalHex(true);
}

TEST(HexRef, OffTheMapEveryTestIsFalseWhateverTheGridHolds)
{
    ScenarioBuilder builder(699, 699);
    // Every bit of every cell is set, so a test that read any cell for a place off the map,
    // through a clamped or wrapped index for example, would be likely to answer yes.
    std::memset(terrainGrid, 0xFF, sizeof terrainGrid);
    const std::pair<int, int> places[] = {{700, 3}, {3, -1}, {-1, 3}, {3, 700}, {999, 999}};
    for (const auto& [c, r] : places) {
        const HexRef hex = makeHexRef(c, r);
        EXPECT_FALSE(hex.isOnMap());
        EXPECT_FALSE(anyTerrainTest(hex)) << c << "," << r;
        EXPECT_EQ(hex.hexObjectiveValue(), 0);
        EXPECT_EQ(hex.hexEntrenchmentLevel(), 0);
    }
    // Inside the grid but beyond the scenario's bounds counts as off the map too.
    setMapBounds(9, 9);
    // Cell (10, 3) exists in the grid and is still full of set bits; only the bound of 9 keeps the
    // answer at false.
    EXPECT_FALSE(anyTerrainTest(makeHexRef(10, 3)));
    EXPECT_EQ(hexOccupant(makeHexStackRef(-1, 0)), nullUnit);
}

TEST(SetMapBounds, NeverAbove699)
{
    ScenarioBuilder builder;
    // A bound that is too large comes down to 699 and a negative one up to 0, so the map keeps at
    // least one hex.
    setMapBounds(5000, -3);
    EXPECT_EQ(mapMaxColumn, 699);
    EXPECT_EQ(mapMaxRow, 0);
    // A bound written past the grid by mistake still keeps every test inside the grid.
    mapMaxColumn = 900;
    // The direct write went round the clamp in setMapBounds, so isOnMap has to hold to the grid's
    // own size as well. Column 700 would otherwise pass against the bound of 900.
    EXPECT_FALSE(isOnMap(700, 0));
}

TEST(HexRef, NonPlayableDeepWaterIsNeitherWaterNorDryButAnExclusionZone)
{
    ScenarioBuilder builder;
    // The non-playable mark takes the hex out of the water tests and the dry land test alike, so
    // "not water" may not be read as "dry land". The exclusion zone test does not look at the
    // mark.
    builder.feature(4, 4, kFeatureDeepWater).conditionFlags(4, 4, kHexNonPlayable).hexByte(4, 4, 41, kHexExclusionZone1);
    const HexRef hex = makeHexRef(4, 4);
    EXPECT_FALSE(hex.hexHasWater());
    EXPECT_FALSE(hex.isNavalHex());
    EXPECT_FALSE(hex.isDryLandHex());
    EXPECT_TRUE(hex.isExclusionZoneHex());
}

TEST(HexRef, FrozenShallowWaterCarriesLandMovement)
{
    ScenarioBuilder builder;
    gameOptions.option[kOptionEnvironment] = 1;
    zoneWeather[0].temperature = 0;  // the water itself is a level milder: 1, frozen over
    builder.feature(3, 3, kFeatureShallowWater);
    EXPECT_TRUE(makeHexRef(3, 3).hexAllowsLandMovement());
    EXPECT_FALSE(makeHexRef(3, 3).isNavalHex());
    // An anchorage makes the hex naval again although its water is frozen over.
    builder.conditionFlags(3, 3, kHexAnchorage);
    EXPECT_TRUE(makeHexRef(3, 3).isNavalHex());
    builder.feature(3, 3, kFeatureSuperRiver);
    // The super river, laid over the same frozen shallow water, closes the hex to land movement
    // even at level 0.
    EXPECT_FALSE(makeHexRef(3, 3).hexAllowsLandMovement());
    zoneWeather[0].temperature = 5;
    // Writing 0 removes the super river again, so the shallow water alone decides here, and at
    // level 5 it is no longer frozen.
    builder.feature(3, 3, kFeatureSuperRiver, 0);
    EXPECT_FALSE(makeHexRef(3, 3).hexAllowsLandMovement());
    EXPECT_TRUE(makeHexRef(3, 3).isNavalHex());
}

TEST(HexRef, RoadAcrossADestroyedBridge)
{
    ScenarioBuilder builder;
    // The road is what lets land units into this alpine hex. It crosses the river, so it can be
    // used only while the bridge stands. Query 0 of bridgeState asks for a standing bridge and
    // query 1 for a destroyed one.
    builder.feature(6, 6, kFeatureRoad, 9).feature(6, 6, kFeatureRiver, 18).feature(6, 6, kFeatureAlpine);
    EXPECT_TRUE(makeHexRef(6, 6).hexHasUsableRoad());
    EXPECT_TRUE(makeHexRef(6, 6).hexAllowsLandMovement());
    EXPECT_TRUE(makeHexRef(6, 6).bridgeState(0));
    builder.conditionFlags(6, 6, kHexBridgeDestroyed);
    const HexRef hex = makeHexRef(6, 6);
    EXPECT_FALSE(hex.hexHasUsableRoad());
    EXPECT_FALSE(hex.bridgeState(0));
    EXPECT_TRUE(hex.bridgeState(1));
    EXPECT_FALSE(hex.hexAllowsLandMovement());  // falls through to the alpine terrain
}

TEST(BridgeState, QueriesWithOldBridgeRules)
{
    ScenarioBuilder builder;
    // A rail line counts as the road over the water, so rail and canal together make a bridge.
    // Queries outside 0 to 2 answer false.
    builder.feature(2, 2, kFeatureRail, 1).feature(2, 2, kFeatureCanal, 1);
    const HexRef hex = makeHexRef(2, 2);
    struct Case {
        int query;
        bool expected;
    };
    for (const Case& c : {Case{0, true}, Case{1, false}, Case{2, true}, Case{3, false}, Case{-1, false}})
        EXPECT_EQ(hex.bridgeState(c.query), c.expected) << c.query;
    EXPECT_FALSE(makeHexRef(3, 3).bridgeState(2));  // no road and no water
}

TEST(BridgeState, NewBridgeRulesFollowTheCrossingTable)
{
    ScenarioBuilder builder;
    gameOptions.option[kOptionNewBridgeRules] = 1;
    struct Case {
        // Both are masks of the six hexside bits, so 1 to 63 are the values that name at least one
        // side. The cases also try 0, 64 and -1, which never cross.
        int water, road;
        bool cross;
    };
    // Cells read off the table: row w, bit c.
    const Case cases[] = {
        {0, 9, false},  {1, 15, false}, {1, 16, true},  {1, 24, false}, {8, 1, false},
        {8, 24, true},  {9, 18, true},  {18, 9, true},  {36, 18, true}, {32, 15, false},
        {40, 47, true}, {40, 46, false}, {63, 63, true}, {64, 1, false}, {9, -1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hexsidesCross(c.water, c.road), c.cross) << c.water << "/" << c.road;
        // Values outside 1 to 63 go only to hexsidesCross. Stored in a tile's byte they would
        // change their meaning: -1 would become 255, and 0 would mean that the feature is absent.
        if (c.water < 1 || c.water > 63 || c.road < 1 || c.road > 63)
            continue;
        builder.feature(2, 2, kFeatureRoad, static_cast<std::uint8_t>(c.road))
            .feature(2, 2, kFeatureRiver, static_cast<std::uint8_t>(c.water));
        EXPECT_EQ(makeHexRef(2, 2).bridgeState(0), c.cross) << c.water << "/" << c.road;
    }
    // The first present line of road, improved road and rail decides.
    builder.feature(2, 2, kFeatureRiver, 8).feature(2, 2, kFeatureRoad, 1).feature(2, 2, kFeatureRail, 24);
    // The road is looked at first: road 1 does not cross river 8, and the rail 24, which does, is
    // not asked. With the road set to 0 below, the rail decides and the bridge is there.
    EXPECT_FALSE(makeHexRef(2, 2).bridgeState(0));
    builder.feature(2, 2, kFeatureRoad, 0);
    EXPECT_TRUE(makeHexRef(2, 2).bridgeState(0));
}

TEST(HexEntrenchmentLevel, TerrainBonusAndClamp)
{
    ScenarioBuilder builder;
    struct Case {
        int feature;
        int entrenchment;
        int expected;
    };
    // The terrain adds to the tile's own level: mountains 30, hills and forest 15, light woods
    // nothing. The sum stops at 100, so mountains with 90 give 100 and not 120. Fortified ground
    // gives 100 with no entrenchment of its own.
    const Case cases[] = {
        {kFeatureFortified, 0, 100}, {kFeatureMountains, 90, 100}, {kFeatureMountains, 10, 40},
        {kFeatureHills, 10, 25},     {kFeatureLightWoods, 10, 10}, {0, 55, 55},
        {kFeatureForest, 0, 15},
    };
    for (const Case& c : cases) {
        TerrainTile& tile = terrainGrid[hexIndex(7, 7)];
        // The tile is cleared first, or the terrain of the case before would still add its bonus.
        // The reference stays valid because the tile is assigned in place.
        tile = TerrainTile{};
        if (c.feature != 0)
            builder.feature(7, 7, c.feature);
        tile.entrenchment = static_cast<std::uint8_t>(c.entrenchment);
        EXPECT_EQ(makeHexRef(7, 7).hexEntrenchmentLevel(), c.expected) << c.feature << "/" << c.entrenchment;
    }
}

TEST(MatchHexTerrainFeature, RelatedFeaturesInOrder)
{
    ScenarioBuilder builder;
    builder.feature(1, 1, kFeatureCanal).feature(1, 1, kFeatureRiver).feature(1, 1, kFeatureBrokenRail);
    struct Case {
        int feature;
        bool found;
        int out;
    };
    // A feature that is present itself is preferred, so the canal finds the canal. One that is
    // absent finds a related one: wadi and Suez Canal find the river, the latter even with a canal
    // in the hex, and rail finds broken rail.
    const Case cases[] = {{kFeatureWadi, true, kFeatureRiver}, {kFeatureSuezCanal, true, kFeatureRiver},
                          {kFeatureCanal, true, kFeatureCanal}, {kFeatureRail, true, kFeatureBrokenRail},
                          {kFeatureRoad, false, -1},           {kFeatureHills, false, -1}};
    for (const Case& c : cases) {
        // Set afresh for every case, since a search that finds nothing leaves it as it was.
        int out = -1;
        EXPECT_EQ(matchHexTerrainFeature(1, 1, c.feature, out), c.found) << c.feature;
        EXPECT_EQ(out, c.out) << c.feature;
    }
}

TEST(HexTests, ObjectiveValueCountsOnlyOnDryPlayableHexes)
{
    ScenarioBuilder builder;
    // Both hexes hold the value 7 in byte 44. The shallow water makes the second read as 0, yet it
    // still counts as a strategic feature, so the two tests may not stand in for each other.
    builder.hexByte(2, 2, 44, 7).hexByte(3, 3, 44, 7).feature(3, 3, kFeatureShallowWater);
    EXPECT_EQ(makeHexRef(2, 2).hexObjectiveValue(), 7);
    EXPECT_EQ(makeHexRef(3, 3).hexObjectiveValue(), 0);
    EXPECT_TRUE(makeHexRef(3, 3).hexHasStrategicFeature());
    EXPECT_FALSE(makeHexRef(4, 4).hexHasStrategicFeature());
    // A supply point at (4, 4) is enough to make the hex strategic, without any change to its
    // tile.
    supplyPoints[1][0] = {4, 4, 50};
    EXPECT_TRUE(makeHexRef(4, 4).hexHasStrategicFeature());
}

TEST(HexTests, VisibilityUnderWeather)
{
    ScenarioBuilder builder;
    // The flags stay set through the whole test; only the two switches change. Weather counts with
    // the environment option on and the advanced rules not off, and without it the hex reads as
    // open.
    builder.hexByte(5, 5, 39, kHexLowVisibility | kHexHeavyPrecipitation);
    gameOptions.option[kOptionEnvironment] = 0;
    EXPECT_FALSE(makeHexRef(5, 5).isConcealingHex());
    EXPECT_TRUE(makeHexRef(5, 5).isOpenVisibilityHex());
    gameOptions.option[kOptionEnvironment] = 1;
    EXPECT_TRUE(makeHexRef(5, 5).isConcealingHex());
    EXPECT_FALSE(makeHexRef(5, 5).isOpenVisibilityHex());
    advancedRulesOff = 1;
    EXPECT_FALSE(makeHexRef(5, 5).isConcealingHex());
}

TEST(ForEachHex, WalksFromTheLastColumnAndRowDown)
{
    // The bounds are last indices, so 2 and 1 give three columns of two rows, six hexes. Rows run
    // down within each column, and columns run down outside them.
    ScenarioBuilder builder(2, 1);
    std::vector<std::pair<int, int>> order;
    forEachHex([&order](HexRef hex) { order.emplace_back(hex.column, hex.row); });
    const std::vector<std::pair<int, int>> expected = {{2, 1}, {2, 0}, {1, 1}, {1, 0}, {0, 1}, {0, 0}};
    EXPECT_EQ(order, expected);
}

TEST(FeatureInUse, EditorsShowEveryFeature)
{
    ScenarioBuilder builder(9, 9);
    builder.feature(9, 9, kFeatureJungle);
    builder.feature(10, 10, kFeatureDunes);  // beyond the bounds: not looked at
    EXPECT_TRUE(anyHexHasFeature(kFeatureJungle));
    EXPECT_FALSE(anyHexHasFeature(kFeatureDunes));
    EXPECT_FALSE(featureInUseForState(kFeatureDunes));
    // The same feature, still absent within the bounds, now counts as in use because of the
    // program state alone.
    programState = kStateMapEditor;
    EXPECT_TRUE(featureInUseForState(kFeatureDunes));
}

TEST(ResetMapGrid, ClearsMapStacksAndPlaceNames)
{
    ScenarioBuilder builder(9, 9);
    builder.addUnit(0, 1, 1);
    placeNames[5] = {3, 4, "Kiev"};
    resetMapGrid();
    EXPECT_EQ(mapMaxColumn, 699);
    EXPECT_EQ(hexUnitHead[hexIndex(1, 1)], kNoUnit);
    // The reset moves the name to column 999, beyond the largest column 699, and empties its text,
    // but leaves the row at 4. Whether an entry is in use must therefore not be judged by its row.
    EXPECT_EQ(placeNames[5].column, 999);
    EXPECT_EQ(placeNames[5].row, 4);
    EXPECT_EQ(placeName(placeNames[5]), "");
}

// Compares raw bytes instead of named fields, so any field of a tile that a reset leaves set is
// noticed, including one added later.
bool bytesClear(const void* table, std::size_t size)
{
    const auto* bytes = static_cast<const std::uint8_t*>(table);
    return std::all_of(bytes, bytes + size, [](std::uint8_t b) { return b == 0; });
}

// The reset clears only as far as the tables hold anything; what it leaves must read back as a
// clear of the whole grids would leave it, wherever the map was and whatever lies past its bounds.
TEST(ResetMapGrid, LeavesTheGridsAsAWholeClearWouldForEveryMapShape)
{
    struct Written {
        int table;  // 0 terrain, 1 and 2 the forces' supply
        int column;
        int row;
    };
    struct Case {
        const char* what;
        int lastColumn;
        int lastRow;
        std::vector<Written> hexes;
        // The default of -1 leaves the bounds alone; 0 or more becomes both the last column and
        // the last row.
        int shrinkTo = -1;  // bounds made smaller after writing, leaving the hexes past them
    };
    // The shapes put content at the edges where a partial clear could stop too early: the last
    // column, the last row, one hex far from the rest, and supply with no terrain at all.
    const Case cases[] = {
        {"small map", 9, 9, {{0, 0, 0}, {0, 9, 9}, {1, 3, 4}}},
        {"wide and short", 699, 30, {{0, 699, 30}, {2, 0, 30}}},
        {"narrow and tall", 30, 699, {{0, 30, 699}, {1, 30, 0}}},
        {"largest bounds, one hex far out", 699, 699, {{0, 600, 650}}},
        {"largest bounds, supply only", 699, 699, {{2, 699, 699}}},
        {"a shrunken map's hexes past its bounds", 80, 80, {{0, 80, 80}, {1, 70, 5}}, 20},
        {"nothing written", 50, 50, {}},
    };
    for (const Case& c : cases) {
        ScenarioBuilder builder(c.lastColumn, c.lastRow);
        for (const Written& w : c.hexes) {
            // Table 0 goes to the terrain; 1 and 2 become index 0 and 1 of the supply grids, so a
            // case can fill one table and leave the others empty.
            if (w.table == 0)
                terrainGrid[hexIndex(w.column, w.row)].byteAt(kFeatureRoad) = 9;
            else
                forceSupplyGrid[w.table - 1][hexIndex(w.column, w.row)] = 7;
        }
        // Shrinking comes after the writes, so (80, 80) and (70, 5) stay filled beyond the new
        // bound of 20. A reset that cleared only up to the current bounds would leave them behind.
        if (c.shrinkTo >= 0)
            setMapBounds(c.shrinkTo, c.shrinkTo);
        resetMapGrid();
        EXPECT_TRUE(bytesClear(terrainGrid, sizeof terrainGrid)) << c.what;
        EXPECT_TRUE(bytesClear(forceSupplyGrid, sizeof forceSupplyGrid)) << c.what;
        EXPECT_EQ(mapMaxColumn, kLargestMapIndex) << c.what;
    }
}

// The sounds of the bridge and rail works, as the registered hook hears them.
class HexWorkSounds : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each sound is kept as name@column,row, so one comparison of the list checks the names,
        // the places and the order. The hook holds a pointer to this fixture.
        coreHooks().playSoundAtHex = [this](const char* name, int column, int row) {
            heard.push_back(std::string(name) + "@" + std::to_string(column) + "," + std::to_string(row));
        };
        // Road and river in one hex make the bridge that the tests destroy and repair.
        builder.feature(6, 6, kFeatureRoad, 9).feature(6, 6, kFeatureRiver, 18);
        computerSides = 2;
        computerTakeover = 0;
    }
    void TearDown() override
    {
        // The hooks must be reset here: they are shared by the whole program, and the sound hook
        // would otherwise keep pointing at a fixture that no longer exists.
        coreHooks() = CoreHooks{};
        computerSides = 2;
    }
    ScenarioBuilder builder;
    std::vector<std::string> heard;
};

TEST_F(HexWorkSounds, DestroyAndRepairTheBridgeWithTheirSounds)
{
    destroyBridgeAtHex(6, 6);
    EXPECT_NE(terrainGrid[hexIndex(6, 6)].conditionFlags & kHexBridgeDestroyed, 0);
    destroyBridgeAtHex(6, 6);  // already down: no second explosion
    // The last argument chooses whether the repair is heard. This one is silent but does put the
    // bridge back, which lets the next destroyBridgeAtHex explode again.
    repairBridgeAtHex(6, 6, false);
    EXPECT_EQ(terrainGrid[hexIndex(6, 6)].conditionFlags & kHexBridgeDestroyed, 0);
    destroyBridgeAtHex(6, 6);
    repairBridgeAtHex(6, 6, true);
    repairBridgeAtHex(6, 6, true);  // nothing left to repair
    // Six calls give three sounds: the two that find nothing to do and the silent repair add none.
    EXPECT_EQ(heard, (std::vector<std::string>{"explosion1@6,6", "explosion1@6,6", "railrd repair@6,6"}));
}

TEST_F(HexWorkSounds, NothingHappensWithoutABridgeOrOffTheMap)
{
    destroyBridgeAtHex(3, 3);
    destroyBridgeAtHex(mapMaxColumn + 1, 6);
    repairBridgeAtHex(-1, 6, true);
    // Hex (3, 3) has no road and no water, so the call must not leave the destroyed flag on it.
    EXPECT_EQ(terrainGrid[hexIndex(3, 3)].conditionFlags, 0);
    EXPECT_TRUE(heard.empty());
}

TEST_F(HexWorkSounds, SilentWhileTheComputerPlaysTheSideToMove)
{
    struct Case {
        int state;
        int computer;
        int takeover;
        bool heard;
    };
    // Side 0 is to move throughout. In play, computerSides 0 and 3 silence the works and 1 does
    // not, while a takeover silences them even at 2. Move planning behaves like play in its one
    // case, and the map editor is heard even with 3 and a takeover.
    const Case cases[] = {
        {kStatePlay, 3, 0, false},          {kStatePlay, 0, 0, false}, {kStatePlay, 1, 0, true},
        {kStatePlay, 2, 1, false},          {kStateMovePlanning, 0, 0, false},
        {kStateMapEditor, 3, 1, true},
    };
    for (const Case& c : cases) {
        heard.clear();
        programState = c.state;
        currentSide = 0;
        computerSides = c.computer;
        computerTakeover = static_cast<std::uint8_t>(c.takeover);
        // Puts the bridge back before each case. With the flag left from the last one,
        // destroyBridgeAtHex would find nothing to do and stay silent whatever the settings.
        terrainGrid[hexIndex(6, 6)].conditionFlags = 0;
        destroyBridgeAtHex(6, 6);
        EXPECT_EQ(!heard.empty(), c.heard) << c.state << "/" << c.computer << "/" << c.takeover;
        // The bridge goes down in every case; only the sound depends on who is playing.
        EXPECT_NE(terrainGrid[hexIndex(6, 6)].conditionFlags & kHexBridgeDestroyed, 0);
    }
    computerTakeover = 0;
    programState = kStatePlay;
}

}  // namespace

namespace {

// A table of int32 cells laid out as the map, holding a value in each listed hex.
std::vector<std::int32_t> gridHolding(const std::vector<std::pair<int, int>>& hexes)
{
    // The size is widened before the multiplication, so the product is formed in std::size_t and
    // not in int.
    std::vector<std::int32_t> grid(static_cast<std::size_t>(kMapSize) * kMapSize, 0);
    for (const auto& [c, r] : hexes) {
        grid[static_cast<std::size_t>(hexIndex(c, r))] = 1;
    }
    return grid;
}

TEST(TableContentExtent, LookingInsideACornerEqualsLookingAtTheWholeTableClearedOutsideIt)
{
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> hexes;
        MapExtent within;
    };
    // The corner is a count of columns and rows, so with 22 the last index inside is 21, and the
    // hexes at 22 lie just outside. In the case with (2, 18) and (9, 4) the deepest row is not in
    // the last column, so the rows cannot be read off that column alone.
    const Case cases[] = {
        {"empty", {}, {22, 22}},
        {"first hex", {{0, 0}}, {22, 22}},
        {"last hex inside", {{21, 21}}, {22, 22}},
        {"one row past the corner", {{5, 22}}, {22, 22}},
        {"one column past the corner", {{22, 5}}, {22, 22}},
        {"inside and far out", {{3, 7}, {650, 690}}, {22, 22}},
        {"deepest row in an earlier column", {{2, 18}, {9, 4}}, {22, 22}},
        {"the whole map", {{699, 699}, {0, 698}}, {kMapSize, kMapSize}},
        {"a corner past the map", {{699, 0}}, {800, 900}},
        {"no corner", {{0, 0}}, {0, 0}},
        {"a column only", {{0, 12}, {1, 3}}, {1, kMapSize}},
    };
    for (const Case& c : cases) {
        const std::vector<std::int32_t> grid = gridHolding(c.hexes);
        std::vector<std::pair<int, int>> inside;
        for (const auto& [col, row] : c.hexes) {
            // Keeps only the hexes below the corner in both directions. From these the second
            // table is built, which is the first one as if cleared outside the corner.
            if (col < c.within.columns && row < c.within.rows) {
                inside.emplace_back(col, row);
            }
        }
        const std::vector<std::int32_t> cleared = gridHolding(inside);
        // The corner may be larger than the table, as with 800 by 900, and the search must still
        // stay within the cells that exist.
        const MapExtent looked = tableContentExtent(grid.data(), sizeof grid[0], c.within);
        // Without a corner the whole table is searched. The expected extent thus comes from the
        // function itself on the cleared table, so this test shows that the two ways agree, not
        // which numbers are right.
        const MapExtent whole = tableContentExtent(cleared.data(), sizeof cleared[0]);
        EXPECT_EQ(looked.columns, whole.columns) << c.what;
        EXPECT_EQ(looked.rows, whole.rows) << c.what;
    }
}

}  // namespace
