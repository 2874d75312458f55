// The map view's ground tiles: a full pass from the tiles gives the very frame drawn without them
// in every view, look and scroll origin; a changed hex redraws only the tiles it meets (also when
// it changed out of sight), a changed look redraws them all, and a resize or a long scroll keeps
// the frame and the bound.
#include "mapview/terrain_tiles.h"

#include "mapview/map_hexes.h"
#include "model/hex_map.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "map_view_fixture.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

namespace {

class TerrainTilesTest : public MapViewTest {
protected:
    void SetUp() override
    {
        MapViewTest::SetUp();
        savedState_ = programState;
        savedComputerSides_ = computerSides;
        savedEnvironment_ = gameOptions.option[kOptionEnvironment];
        savedAdvancedOff_ = advancedRulesOff;
        std::copy(std::begin(zoneWeather), std::end(zoneWeather), savedWeather_);
        buildMap();
        lookInPlay(true);
    }

    void TearDown() override
    {
        setTerrainTilesOn(true);
        dropTerrainTiles();
        programState = savedState_;
        computerSides = savedComputerSides_;
        gameOptions.option[kOptionEnvironment] = savedEnvironment_;
        advancedRulesOff = savedAdvancedOff_;
        std::copy(std::begin(savedWeather_), std::end(savedWeather_), zoneWeather);
        MapViewTest::TearDown();
    }

    // Every feature, ground conditions sharing edges, ice, an unseen entrenchment, borders, a lake
    // and a shore fringe, a road over a river, and a unit over it all.
    void buildMap()
    {
        builder = std::make_unique<zarvonne::test::ScenarioBuilder>(15, 11);
        builder->terrainShowcase();
        builder->conditionFlags(5, 2, kHexSnowy).conditionFlags(6, 2, kHexSnowy).conditionFlags(5, 8, kHexMuddy);
        builder->hexByte(11, 2, 39, 0x08).hexByte(12, 2, 39, 0x08);
        builder->hexByte(10, 7, 37, 80).spotMarks(10, 7, 0);
        builder->hexByte(11, 7, 43, 0x15);
        builder->feature(9, 8, kFeatureShallowWater, 63).hexByte(10, 8, 35, 9).hexByte(8, 7, 36, 12);
        regionLabels[kLakeRegion][hexIndex(9, 8)] = 1;
        builder->feature(12, 8, kFeatureDeepWater, 63);
        regionLabels[kLakeRegion][hexIndex(12, 8)] = 1;
        // Cold enough for the water to freeze.
        for (ZoneWeather& zone : zoneWeather)
            zone.temperature = 0;
        builder->feature(4, 7, kFeatureRoad, 9).feature(4, 7, kFeatureRiver, 18);
        builder->addUnit(0, 4, 4);
    }

    // In play with ground conditions shown and the entrenchment a secret, or in the map editor.
    static void lookInPlay(bool play)
    {
        programState = play ? kStatePlay : kStateMapEditor;
        computerSides = 0;
        gameOptions.option[kOptionEnvironment] = 1;
        advancedRulesOff = 0;
    }

    // The view's pixels after a full pass, its ground from the tiles or drawn hex by hex.
    static std::vector<platform::Pixel> frame(bool tiles)
    {
        setTerrainTilesOn(tiles);
        scribble();
        drawMapView(kRedrawAll);
        return viewPixels();
    }

    // Draws from the tiles, then without them, and expects the same frame; returns the tiles the
    // pass from the tiles drew.
    static std::size_t expectSameFrame(const std::string& what)
    {
        const std::size_t before = terrainTilesDrawn();
        const std::vector<platform::Pixel> fromTiles = frame(true);
        const std::size_t drawn = terrainTilesDrawn() - before;
        const std::vector<platform::Pixel> direct = frame(false);
        setTerrainTilesOn(true);
        EXPECT_EQ(firstDifference(fromTiles, direct), "") << what;
        return drawn;
    }

    // Draws from the tiles and leaves them held, and the ground composed: a second pass in one
    // place keeps it.
    static void warm()
    {
        setTerrainTilesOn(true);
        frame(true);
        frame(true);
    }

    int savedState_ = 0;
    int savedComputerSides_ = 0;
    std::uint8_t savedEnvironment_ = 0;
    std::int32_t savedAdvancedOff_ = 0;
    ZoneWeather savedWeather_[3]{};
};

TEST_F(TerrainTilesTest, SameFrameAsWithoutTiles_InEveryViewLookAndOrigin)
{
    const struct {
        const char* name;
        bool play;
        bool conditions;
    } looks[] = {{"play", true, true}, {"play without conditions", true, false}, {"map editor", false, true}};
    // An even and an odd origin column, past the map's corner and inside it.
    const MapHex origins[] = {{-2, -1}, {3, 2}};
    for (int view = 0; view < viewModeCount; ++view)
        for (const bool panels : {false, true}) {
            useView(view, panels);
            for (const auto& look : looks)
                for (const MapHex origin : origins) {
                    lookInPlay(look.play);
                    gameOptions.option[kOptionEnvironment] = look.conditions ? 1 : 0;
                    mapScrollOrigin = origin;
                    const std::string what = "view " + std::to_string(view) + (panels ? " classic " : " ") +
                                             look.name + " at " + std::to_string(origin.column) + "," +
                                             std::to_string(origin.row);
                    const std::vector<platform::Pixel> direct = frame(false);
                    EXPECT_EQ(firstDifference(frame(true), direct), "") << what;
                    // Drawn once more from the tiles now held: nothing is drawn again. The second
                    // pass in one place composes the ground, the third copies what it composed.
                    const std::size_t before = terrainTilesDrawn();
                    EXPECT_EQ(firstDifference(frame(true), direct), "") << what << " held";
                    EXPECT_EQ(firstDifference(frame(true), direct), "") << what << " composed";
                    EXPECT_EQ(terrainTilesDrawn(), before) << what;
                }
        }
}

TEST_F(TerrainTilesTest, AChangedHex_RedrawsTheTilesItMeetsAndNoOthers)
{
    const struct {
        const char* name;
        std::function<void()> change;
    } cases[] = {
        {"a forest planted", [] { terrainGrid[hexIndex(6, 6)].byteAt(kFeatureForest) = 63; }},
        {"a road drawn", [] { terrainGrid[hexIndex(9, 7)].byteAt(kFeatureRoad) = 9; }},
        {"the bridge destroyed", [] { terrainGrid[hexIndex(4, 7)].conditionFlags |= kHexBridgeDestroyed; }},
        {"snow gone from a neighbour", [] { terrainGrid[hexIndex(5, 2)].conditionFlags = 0; }},
        {"ice gone from a neighbour", [] { terrainGrid[hexIndex(11, 2)].ownerAndWeather = 0; }},
        {"the entrenchment seen", [] { terrainGrid[hexIndex(10, 7)].sideMarks = 15; }},
        {"a border side", [] { terrainGrid[hexIndex(11, 7)].borderSides = 0x3f; }},
        {"the lake label gone", [] { regionLabels[kLakeRegion][hexIndex(9, 8)] = 0; }},
        {"a shore label", [] { regionLabels[kShoreCode][hexIndex(10, 8)] = 1; }},
        {"a peak mark", [] { terrainGrid[hexIndex(4, 2)].conditionFlags |= kHexPeak; }},
        {"a deep lake's label", [] { regionLabels[kLakeRegion][hexIndex(12, 8)] = 2; }},
    };
    for (const auto& c : cases) {
        buildMap();
        useView(0);
        lookInPlay(true);
        mapScrollOrigin = {3, 1};
        warm();
        const std::size_t before = terrainTilesDrawn();
        frame(true);
        ASSERT_EQ(terrainTilesDrawn(), before) << c.name << ": nothing changed, nothing drawn";
        c.change();
        const std::size_t drawn = expectSameFrame(c.name);
        // A hex's box meets at most four tiles; a condition also changes its neighbours' edges,
        // and the snow's and the ice's neighbour reaches into a tile the changed hex does not.
        EXPECT_GE(drawn, 1U) << c.name;
        EXPECT_LE(drawn, 4U) << c.name;
        EXPECT_LT(drawn, terrainTilesHeld()) << c.name;
    }
}

// A hex's edges are drawn from its neighbours' conditions, so a neighbour just past the hexes
// meeting a tile, in any direction, still changes the tile.
TEST_F(TerrainTilesTest, ANeighbourOutsideTheTile_ChangesTheEdgesOfItsHexes)
{
    const struct {
        const char* name;
        int offset;  // the byte of the record
        std::uint8_t bit;
    } conditions[] = {{"snow", offsetof(TerrainTile, conditionFlags), kHexSnowy},
                      {"ice", offsetof(TerrainTile, ownerAndWeather), 0x08}};
    for (const auto& condition : conditions) {
        const auto setAll = [&](bool on) {
            for (int column = 0; column <= mapMaxColumn; ++column)
                for (int row = 0; row <= mapMaxRow; ++row) {
                    std::uint8_t& b = terrainGrid[hexIndex(column, row)].byteAt(condition.offset);
                    b = on ? static_cast<std::uint8_t>(b | condition.bit) : static_cast<std::uint8_t>(b & ~condition.bit);
                }
        };
        buildMap();
        useView(0);
        lookInPlay(true);
        mapScrollOrigin = {1, 1};
        setAll(true);
        warm();
        for (int column = 0; column <= mapMaxColumn; ++column)
            for (int row = 0; row <= mapMaxRow; ++row) {
                std::uint8_t& b = terrainGrid[hexIndex(column, row)].byteAt(condition.offset);
                b = static_cast<std::uint8_t>(b & ~condition.bit);
                expectSameFrame(std::string(condition.name) + " gone from " + std::to_string(column) + "," +
                                std::to_string(row));
                b = static_cast<std::uint8_t>(b | condition.bit);
            }
    }
}

// A pass checks a tile against the hexes of the part it shows: a hex changed while out of sight
// must still be drawn again when a scroll brings it into sight over the held tile.
TEST_F(TerrainTilesTest, AHexChangedOutOfSight_IsDrawnWhenScrolledIntoSight)
{
    const auto boxShown = [](int column, int row) {
        const LayoutPoint p = hexToScreen(column, row);
        return p.x < mapBufferRect.x + mapBufferRect.width && p.x + hexBoxWidth() > mapBufferRect.x &&
               p.y < mapBufferRect.y + mapBufferRect.height && p.y + hexBoxHeight() > mapBufferRect.y;
    };
    const struct {
        const char* name;
        std::function<void(int, int)> change;
    } cases[] = {
        {"a forest", [](int c, int r) { terrainGrid[hexIndex(c, r)].byteAt(kFeatureForest) ^= 63; }},
        {"snow on a neighbour", [](int c, int r) { terrainGrid[hexIndex(c, r + 1)].conditionFlags |= kHexSnowy; }},
    };
    // Origins a column apart: the hex just out of sight lies in a tile the view shows in part at
    // some of them, past a tile's edge at others.
    for (const auto& c : cases)
        for (const MapHex away : {MapHex{0, 0}, MapHex{1, 0}, MapHex{2, 0}}) {
            buildMap();
            useView(0);
            lookInPlay(true);
            mapScrollOrigin = away;
            constexpr int kRowSeen = 5;
            int column = away.column;
            while (column <= mapMaxColumn && boxShown(column, kRowSeen))
                ++column;
            ASSERT_LE(column, mapMaxColumn) << "the whole map shows; the case needs a hex out of sight";
            const MapHex there{column - 2, 0};
            mapScrollOrigin = there;
            ASSERT_TRUE(boxShown(column, kRowSeen));
            warm();  // the tiles of both places held and checked
            mapScrollOrigin = away;
            warm();
            c.change(column, kRowSeen);
            const std::string what = std::string(c.name) + " from column " + std::to_string(away.column);
            expectSameFrame(what + " out of sight");
            mapScrollOrigin = there;
            expectSameFrame(what + " scrolled into sight");
        }
}

TEST_F(TerrainTilesTest, AChangedLook_RedrawsEveryTile)
{
    const struct {
        const char* name;
        std::function<void()> change;
    } cases[] = {
        {"ground conditions turned off", [] { gameOptions.option[kOptionEnvironment] = 0; }},
        {"advanced rules off", [] { advancedRulesOff = 1; }},
        {"the map editor", [] { programState = kStateMapEditor; }},
        {"both sides computer", [] { computerSides = 3; }},
        {"a view switch", [this] { useView(1); }},
        {"the pictures loaded again", [this] {
             disposeAllBitmaps();
             useView(0);
         }},
        {"the open ground replaced", [] {
             auto plain = std::make_shared<platform::Surface>(tilesMiscBitmap.current.image->clone());
             plain->fill(0xff102030u);
             tilesMiscBitmap.current.image = plain;
         }},
        {"the map made narrower", [] { mapMaxColumn = 8; }},
        // Only the game's state changes, never a byte of the map: the water thaws, the shore's
        // weather is no longer the coldest.
        {"the weather warmed", [] {
             for (ZoneWeather& zone : zoneWeather)
                 zone.temperature = 7;
         }},
    };
    for (const auto& c : cases) {
        disposeAllBitmaps();
        buildMap();
        useView(0);
        lookInPlay(true);
        mapScrollOrigin = {1, 1};
        warm();
        c.change();
        mapScrollOrigin = {1, 1};
        expectSameFrame(c.name);
    }
}

TEST_F(TerrainTilesTest, AResizeOrALongScroll_KeepsTheFrameAndTheBound)
{
    const LayoutSize client = screenSize;
    useView(5);
    warm();
    const struct {
        const char* name;
        std::function<void()> change;
    } cases[] = {
        {"smaller", [] {
             screenSize = LayoutSize{320, 200};
             computeMapOnlyLayout();
         }},
        {"the panels", [this] { useView(5, true); }},
        {"larger again", [this, client] {
             screenSize = client;
             useView(5, false);
         }},
    };
    for (const auto& c : cases) {
        c.change();
        ASSERT_EQ(currentViewMode, 5);
        // Every origin over the map and past its edges: the tiles seen lately stay, the others go.
        for (int column = -2; column <= 16; column += 6)
            for (int row = -2; row <= 12; row += 5) {
                mapScrollOrigin = {column, row};
                frame(true);
                ASSERT_LE(terrainTilesHeld(), terrainTileLimit()) << c.name;
            }
        // The scroll saw more tiles than may be held: the least lately used went.
        EXPECT_EQ(terrainTilesHeld(), terrainTileLimit()) << c.name;
        mapScrollOrigin = {1, 1};
        expectSameFrame(c.name);
        mapScrollOrigin = {-2, -2};
        expectSameFrame(std::string(c.name) + " back at the corner");
    }
}

// The view grown back over tiles still held: nothing is drawn again, yet the ground of the
// larger view is copied whole, not the smaller one's kept from the last pass.
TEST_F(TerrainTilesTest, AViewGrownOverHeldTiles_ShowsAllItsGround)
{
    const LayoutSize client = screenSize;
    const auto resize = [](LayoutSize size) {
        screenSize = size;
        computeMapOnlyLayout();
    };
    for (int view = 0; view < viewModeCount; ++view) {
        useView(view);
        mapScrollOrigin = {1, 1};
        warm();
        // The smaller view composed at the same origin after a scroll away and back.
        resize(LayoutSize{client.width / 2, client.height / 2});
        mapScrollOrigin = {3, 2};
        warm();
        mapScrollOrigin = {1, 1};
        warm();
        resize(client);
        const std::size_t before = terrainTilesDrawn();
        const std::vector<platform::Pixel> fromTiles = frame(true);
        EXPECT_EQ(terrainTilesDrawn(), before) << "view " << view;
        EXPECT_EQ(firstDifference(fromTiles, frame(false)), "") << "view " << view;
        setTerrainTilesOn(true);
    }
    resize(client);
}

}  // namespace
