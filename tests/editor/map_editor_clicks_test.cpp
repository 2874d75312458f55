// The map editor's clicks on the real map view: each draw mode's bytes, one undo per click, the
// popup menu, hexsides, borders and edge rivers, the draw-mode cycle and the palette's scroll.
#include "editor/map_editor_clicks.h"

#include "editor/map_editor_tools.h"
#include "editor/terrain_contours.h"
#include "editor/terrain_tiles.h"
#include "engine/turn_state.h"
#include "files/game_saves.h"
#include "files/scenario_file.h"
#include "files/scenario_loading.h"
#include "engine/undo_snapshot.h"
#include "mapview/map_view_fixture.h"
#include "mapview/menu_checks.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/player_prompts.h"
#include "model/program_state.h"
#include "model/region_labels.h"
#include "model/scenario_state.h"
#include "panels/terrain_palette.h"
#include "platform/menu_model.h"
#include "platform/window_menus.h"
#include "support/seeded_dice.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

class MapEditorClicksTest : public MapViewTest {
protected:
    void SetUp() override
    {
        MapViewTest::SetUp();
        builder = std::make_unique<zarvonne::test::ScenarioBuilder>(19, 19);
        programState = kStateMapEditor;
        autoContouring = false;
        drawMode = kDrawPoint;
        currentTerrainItem = 0;
        paletteScroll = 0;
        mapAreaRect = LayoutRect{0, 0, 400, 300};
        mapScrollOrigin = {0, 0};
        clickedHex[0] = clickedHex[1] = MapHex{};
        headlessHost().clear();
    }
    void TearDown() override
    {
        platform::setPopupMenuScript(nullptr);
        programState = kStateEntryScreen;
        drawMode = kDrawPoint;
        currentTerrainItem = 0;
        paletteScroll = 0;
        scenarioVariables.riversAlongEdges = 0;
        MapViewTest::TearDown();
    }
    // Points the mouse at one of the six cells of a hex's box: top row 0, bottom 1; column 0..2.
    static void pointAt(int column, int row, int cellRow = 0, int cellColumn = 1)
    {
        const LayoutPoint box = hexToScreen(column, row);
        cursorPos = {box.x + hexBoxWidth() * (2 * cellColumn + 1) / 6, box.y + hexBoxHeight() * (2 * cellRow + 1) / 4};
    }
    static void click(int column, int row, bool right = false, int cellRow = 0, int cellColumn = 1)
    {
        pointAt(column, row, cellRow, cellColumn);
        ASSERT_EQ(clickMapAtCursor(right), 1) << column << "," << row;
    }
    static std::uint8_t at(int column, int row, int offset) { return terrainGrid[hexIndex(column, row)].byteAt(offset); }
    static std::vector<unsigned char> grid()
    {
        const auto* first = reinterpret_cast<const unsigned char*>(terrainGrid);
        return {first, first + sizeof(TerrainTile) * kHexCount};
    }
    // The hexes (of a 20 x 20 map) whose byte holds a value, as "c,r".
    static std::vector<std::string> hexesWith(int offset)
    {
        std::vector<std::string> found;
        for (int c = 0; c < 25; ++c)
            for (int r = 0; r < 25; ++r)
                if (at(c, r, offset) != 0)
                    found.push_back(std::to_string(c) + "," + std::to_string(r));
        return found;
    }
};

}  // namespace

TEST_F(MapEditorClicksTest, EachDrawMode_WritesItsHexes_AndOneUndoRestoresTheMap)
{
    struct Case {
        const char* what;
        int tile;
        int mode;
        std::vector<std::array<int, 2>> clicks;  // the last one in the mode, those before as points
        int offset;
        std::vector<std::string> hexes;
    };
    std::vector<std::string> wholeFill;
    for (int c = 0; c <= 7; ++c)
        for (int r = 0; r <= 19; ++r)
            wholeFill.push_back(std::to_string(c) + "," + std::to_string(r));
    const Case cases[] = {
        {"point", kFeatureForest, kDrawPoint, {{5, 5}}, kFeatureForest, {"5,5"}},
        {"blob", kFeatureHills, kDrawBlob, {{5, 5}}, kFeatureHills, {"4,4", "4,5", "5,4", "5,5", "5,6", "6,4", "6,5"}},
        {"line", kFeatureRoad, kDrawLine, {{2, 2}, {2, 6}}, kFeatureRoad, {"2,2", "2,3", "2,4", "2,5", "2,6"}},
        // A line from a hex beyond the bounds is that hex alone, which is no hex of the map.
        {"line from beyond the map", kFeatureRoad, kDrawLine, {{12, 25}, {2, 6}}, kFeatureRoad, {}},
        {"fill up to the wall", kFeatureLightWoods, kDrawFill, {{2, 2}}, kFeatureLightWoods, wholeFill},
        {"flag point", 43, kDrawPoint, {{3, 3}}, 38, {"3,3"}},
        {"erase", kFeatureRocky, kDrawErase, {{3, 4}}, kFeatureRocky, {}},
    };
    for (const Case& c : cases) {
        builder = std::make_unique<zarvonne::test::ScenarioBuilder>(19, 19);
        for (int r = 0; r <= 19; ++r)
            builder->feature(8, r, kFeatureLightWoods, 0x40);  // the fill's wall
        builder->feature(3, 4, kFeatureRocky, 0x40);
        programState = kStateMapEditor;
        currentTerrainItem = c.tile;
        for (std::size_t i = 0; i + 1 < c.clicks.size(); ++i) {
            // A click beyond the bounds is no hex click, but it is the line's start.
            drawMode = kDrawPoint;
            if (isOnMap(c.clicks[i][0], c.clicks[i][1]))
                click(c.clicks[i][0], c.clicks[i][1]);
            else
                clickedHex[0] = MapHex{c.clicks[i][0], c.clicks[i][1]};
        }
        const std::vector<unsigned char> before = grid();
        drawMode = c.mode;
        click(c.clicks.back()[0], c.clicks.back()[1]);
        std::vector<std::string> found = hexesWith(c.offset);
        if (c.offset == kFeatureLightWoods) {  // the wall is not the fill's
            std::erase_if(found, [](const std::string& h) { return h.rfind("8,", 0) == 0; });
        }
        EXPECT_EQ(found, c.hexes) << c.what;
        EXPECT_EQ(drawMode, c.mode) << c.what;
        EXPECT_EQ(at(2, 2, 46), 0) << c.what << ": the fill's marks are cleared";
        ASSERT_EQ(undoAvailable, 1) << c.what;
        undoLastAction(false);
        EXPECT_TRUE(grid() == before) << c.what << ": one undo restores the map before the click";
    }
}

TEST_F(MapEditorClicksTest, PointOnAFeatureTheHexHolds_EditsOneHexside)
{
    currentTerrainItem = kFeatureForest;
    click(5, 5);
    EXPECT_EQ(at(5, 5, kFeatureForest), 0x40);
    click(5, 5, false, 1, 2);  // bottom right: south-east
    EXPECT_EQ(at(5, 5, kFeatureForest), 0x04);
    click(5, 5, false, 0, 1);  // top middle: north joins
    EXPECT_EQ(at(5, 5, kFeatureForest), 0x05);
    click(5, 5, false, 0, 1);
    EXPECT_EQ(at(5, 5, kFeatureForest), 0x04);
    EXPECT_EQ(at(5, 4, kFeatureForest), 0);  // neighbours keep theirs
    // Water is put down again, not edited by sides.
    currentTerrainItem = kFeatureDeepWater;
    click(7, 7);
    click(7, 7, false, 1, 0);
    EXPECT_EQ(at(7, 7, kFeatureDeepWater), 0x3f);
}

TEST_F(MapEditorClicksTest, PaintedHex_ShowsLikeAHexHoldingTheFeature)
{
    builder->feature(9, 3, kFeatureForest, 0x40);
    drawMapView(kRedrawAll);
    const std::string forest = cellNameAtHex(9, 3);
    const std::string open = cellNameAtHex(5, 3);
    ASSERT_NE(forest, open);
    currentTerrainItem = kFeatureForest;
    click(5, 3);
    EXPECT_EQ(cellNameAtHex(5, 3), forest);
}

TEST_F(MapEditorClicksTest, Borders_AreSharedWithTheNeighbour_ClearedFromEitherSide)
{
    drawMode = kDrawBorder;
    click(5, 5, false, 0, 1);  // north
    EXPECT_EQ(at(5, 5, 43), 0x01);
    EXPECT_EQ(at(5, 4, 43), 0x08);  // the south side of the hex above
    click(5, 4, false, 1, 1);  // cleared from the hex above
    EXPECT_EQ(at(5, 5, 43), 0);
    EXPECT_EQ(at(5, 4, 43), 0);
    mapScrollOrigin = {0, -1};
    click(3, 0, false, 0, 1);  // north on the map's edge: no neighbour to follow
    EXPECT_EQ(at(3, 0, 43), 0x01);
}

TEST_F(MapEditorClicksTest, EdgeRivers_RunAlongHexsides_AndOpenTheRiverModes)
{
    builder->feature(12, 12, kFeatureRiver, 0x40);  // an in-hex river
    std::vector<int> cycle;
    for (int i = 0; i < 8; ++i) {
        cycleDrawMode();
        cycle.push_back(drawMode);
    }
    EXPECT_EQ(cycle, (std::vector<int>{6, 7, 8, 9, 10, 11, 5, 6}));
    drawMode = kDrawMajorRiver;
    click(5, 5, false, 1, 0);  // south-west
    EXPECT_EQ(at(5, 5, kFeatureSuperRiver), 0x10);
    EXPECT_EQ(at(4, 5, kFeatureSuperRiver), 0x02);  // odd column 5: its south-west neighbour is (4, 5)
    EXPECT_EQ(scenarioVariables.riversAlongEdges, 1);
    drawMode = kDrawBorder;
    cycleDrawMode();
    cycleDrawMode();
    EXPECT_EQ(drawMode, kDrawMajorRiver);
    EXPECT_STREQ(drawModeText(kDrawMajorRiver), "Major river draw mode selected.");
}

TEST_F(MapEditorClicksTest, RightClick_DrawsInThePopupsModeForThisClickOnly)
{
    currentTerrainItem = kFeatureRail;
    click(3, 2);  // the line's start, a point
    std::vector<std::string> texts;
    platform::setPopupMenuScript([&](const platform::Menu& menu, platform::WindowPoint) {
        for (const platform::MenuItem& item : menu.items())
            texts.push_back(item.kind == platform::MenuItem::Kind::separator ? "-" : item.text);
        return 3;  // "Draw a &line"
    });
    click(3, 5, true);
    EXPECT_EQ(hexesWith(kFeatureRail), (std::vector<std::string>{"3,2", "3,3", "3,4", "3,5"}));
    EXPECT_EQ(drawMode, kDrawPoint);
    EXPECT_EQ(texts, (std::vector<std::string>{"Draw a &point", "Draw a &blob", "Draw a &line", "&Erase", "-",
                                               "Draw place &name", "&Set a distance", "&Place a border",
                                               "&Fill to border", "-", "&Set entrenchment", "-",
                                               "Set exclusion zone &1", "Set exclusion zone &2", "-",
                                               "Destroy Bridges", "Repair Bridges", "-", "&Abort"}));
    // The exclusion zone item does its work and draws nothing; a dismissed menu draws nothing.
    platform::setPopupMenuScript([](const platform::Menu&, platform::WindowPoint) { return 12; });
    click(6, 6, true);
    EXPECT_EQ(at(6, 6, 41), 0x08);
    platform::setPopupMenuScript([](const platform::Menu&, platform::WindowPoint) { return 0; });
    click(7, 7, true);
    EXPECT_EQ(hexesWith(kFeatureRail).size(), 4u);
    undoLastAction(false);
    undoLastAction(false);
    EXPECT_EQ(at(6, 6, 41), 0x08);  // one snapshot: only the last click is undone
}

TEST_F(MapEditorClicksTest, PopupMenu_OffersEntrenchmentOnLandOnly_AndBridgeItemsByTheBridge)
{
    struct Case {
        std::vector<int> features;
        std::uint8_t flags;
        bool entrenchment;
        bool destroy;
        bool repair;
    };
    const Case cases[] = {
        {{}, 0, true, false, false},
        {{kFeatureDeepWater}, 0, false, false, false},
        {{kFeatureRoad, kFeatureRiver}, 0, true, true, false},
        {{kFeatureRoad, kFeatureRiver}, kHexBridgeDestroyed, true, false, true},
    };
    for (const Case& c : cases) {
        std::memset(&terrainGrid[hexIndex(4, 4)], 0, sizeof(TerrainTile));
        for (const int f : c.features)
            builder->feature(4, 4, f, 0x40);
        builder->conditionFlags(4, 4, c.flags);
        const auto menu = buildEditorPopupMenu(4, 4);
        EXPECT_EQ(menu->findItem(8) != nullptr, c.entrenchment) << c.features.size();
        EXPECT_EQ(menu->isEnabled(9), c.destroy) << c.features.size();
        EXPECT_EQ(menu->isEnabled(10), c.repair) << c.features.size();
    }
}

TEST_F(MapEditorClicksTest, HexsideUnderCursor_PicksTheCellOfTheBox_InEachView)
{
    for (const int view : {0, 1}) {
        useView(view);
        mapScrollOrigin = {0, 0};
        const int sides[2][3] = {{0x20, 0x01, 0x02}, {0x10, 0x08, 0x04}};
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c) {
                pointAt(6, 5, r, c);
                EXPECT_EQ(hexsideUnderCursor(6, 5), sides[r][c]) << view << " cell " << r << "," << c;
            }
        cursorPos = {-50, -50};
        EXPECT_EQ(hexsideUnderCursor(6, 5), 0x01);
    }
}

TEST_F(MapEditorClicksTest, PaletteScroll_StaysWithinItsRows)
{
    struct Case {
        int rows;
        int start;
        int step;
        bool page;
        int offset;
    };
    const Case cases[] = {
        {10, 0, -1, false, 0}, {10, 0, 1, false, 3}, {10, 9, 1, false, 12}, {10, 12, 1, false, 12},
        {10, 0, 1, true, 12},  {4, 0, 1, true, 12},  {4, 27, 1, true, 30},  {4, 30, -1, true, 18},
        {14, 0, 1, false, 0},  {0, 39, 1, false, 42},
    };
    for (const Case& c : cases) {
        paletteRows = c.rows;
        paletteScroll = c.start;
        scrollEditorPalette(c.step, c.page);
        EXPECT_EQ(paletteScroll, c.offset) << c.rows << " rows from " << c.start;
    }
}

// The end of a designer's session: a 40 x 30 map painted only through the editor's clicks, saved as
// a scenario by the real writer and opened again, holds every byte that was painted.
TEST_F(MapEditorClicksTest, PaintedMap_SavedAndOpenedAgain_HoldsWhatWasPainted)
{
    setMapSize(39, 29);
    // Each click scrolls its hex into the view first, as the designer would.
    const auto paint = [](int tile, int mode, int column, int row, bool right = false, int cellRow = 0,
                          int cellColumn = 1) {
        currentTerrainItem = tile;
        drawMode = mode;
        mapScrollOrigin = {column - 2, row - 2};
        click(column, row, right, cellRow, cellColumn);
    };
    for (int r = 0; r <= 29; ++r)
        paint(kFeatureDeepWater, kDrawPoint, 39, r);  // the sea along the east edge
    paint(kFeatureForest, kDrawBlob, 10, 10);
    paint(kFeatureHills, kDrawPoint, 30, 5);
    paint(kFeatureRoad, kDrawPoint, 2, 3);
    paint(kFeatureRoad, kDrawLine, 2, 25);
    paint(kFeatureRail, kDrawPoint, 5, 28);
    paint(kFeatureRail, kDrawLine, 35, 28);
    paint(kFeatureLightWoods, kDrawPoint, 20, 20);
    paint(kFeatureLightWoods, kDrawPoint, 20, 20, false, 1, 2);  // one hexside of it
    paint(0, kDrawBorder, 15, 15, false, 0, 1);
    paint(0, kDrawMajorRiver, 25, 12, false, 1, 0);
    paint(43, kDrawPoint, 8, 22);  // a flag tile
    scriptedPrompts() = ScriptedPrompts{};
    scriptedPrompts().numberAnswers = {45, 60};
    platform::setPopupMenuScript([](const platform::Menu&, platform::WindowPoint) { return 7; });
    paint(0, kDrawPoint, 12, 4, true);  // distance 45
    platform::setPopupMenuScript([](const platform::Menu&, platform::WindowPoint) { return 8; });
    paint(0, kDrawPoint, 13, 4, true);  // entrenchment 60
    platform::setPopupMenuScript(nullptr);
    const std::array<std::array<int, 3>, 8> paintedBytes{{{10, 10, kFeatureForest}, {30, 5, kFeatureHills},
                                                          {2, 14, kFeatureRoad}, {20, 28, kFeatureRail},
                                                          {39, 29, kFeatureDeepWater}, {15, 15, 43},
                                                          {25, 12, kFeatureSuperRiver}, {8, 22, 38}}};
    for (const auto& [c, r, offset] : paintedBytes)
        ASSERT_NE(at(c, r, offset), 0) << c << "," << r << " byte " << offset << " was not painted";
    ASSERT_EQ(at(12, 4, 45), 45);
    ASSERT_EQ(terrainGrid[hexIndex(13, 4)].entrenchment, 60);

    std::vector<unsigned char> painted;
    const auto mapBytes = [] {
        std::vector<unsigned char> bytes;
        for (int c = 0; c <= 39; ++c) {
            const auto* first = reinterpret_cast<const unsigned char*>(&terrainGrid[hexIndex(c, 0)]);
            bytes.insert(bytes.end(), first, first + sizeof(TerrainTile) * 30);
        }
        return bytes;
    };
    painted = mapBytes();
    ASSERT_EQ(scenarioVariables.riversAlongEdges, 1);

    const auto path = std::filesystem::temp_directory_path() /
                      ("painted_map_" + std::to_string(::getpid()) + ".sce");
    ASSERT_TRUE(writeGameFile(kFileScenario, path));
    builder = std::make_unique<zarvonne::test::ScenarioBuilder>(19, 19);  // another game open meanwhile
    ASSERT_TRUE(loadScenarioFile(path.string(), kLoadOpenScenario));
    std::filesystem::remove(path);
    EXPECT_EQ(mapMaxColumn, 39);
    EXPECT_EQ(mapMaxRow, 29);
    // The edge rivers stay in their bytes; the editing session's switch starts again at 0.
    EXPECT_EQ(scenarioVariables.riversAlongEdges, 0);
    const std::vector<unsigned char> opened = mapBytes();
    ASSERT_EQ(opened.size(), painted.size());
    for (std::size_t i = 0; i < opened.size(); ++i) {
        const std::size_t hex = i / sizeof(TerrainTile);
        ASSERT_EQ(opened[i], painted[i]) << "hex " << hex / 30 << "," << hex % 30 << " byte " << i % sizeof(TerrainTile);
    }
}

namespace {

// The fill as repeated sweeps over the grid do it, then the tiles, labels and contours column by
// column: the oracle the fill's single pass must match byte for byte.
void sweepFillMarks(int column, int row, int barrierByte, std::uint8_t barrierMask)
{
    for (TerrainTile& tile : terrainGrid)
        tile.workMark = 0;
    terrainGrid[hexIndex(column, row)].workMark = 1;
    const auto visit = [&](int c, int r) {
        TerrainTile& tile = terrainGrid[hexIndex(c, r)];
        const bool besideMarked =
            anyNeighbour(c, r, [](int nc, int nr) { return terrainGrid[hexIndex(nc, nr)].workMark == 1; });
        if (tile.workMark != 1 && (tile.byteAt(barrierByte) & barrierMask) == 0 && besideMarked) {
            tile.workMark = 1;
            return true;
        }
        return false;
    };
    for (bool marked = true; marked;) {
        marked = false;
        for (int c = 0; c <= mapMaxColumn; ++c)
            for (int r = 0; r <= mapMaxRow; ++r)
                marked |= visit(c, r);
        for (int c = mapMaxColumn; c >= 0; --c)
            for (int r = mapMaxRow; r >= 0; --r)
                marked |= visit(c, r);
    }
}

void sweepFill(int column, int row)
{
    const int tile = currentTerrainItem;
    if (isFlagTile(tile))
        sweepFillMarks(column, row, 38, flagTileBit(tile));
    else if (tile >= 0 && tile <= kLastTerrainFeature)
        sweepFillMarks(column, row, tile, 0xFF);
    else
        sweepFillMarks(column, row, 0, 0);
    for (int c = 0; c <= mapMaxColumn; ++c)
        for (int r = 0; r <= mapMaxRow; ++r) {
            TerrainTile& hex = terrainGrid[hexIndex(c, r)];
            if (hex.workMark == 0)
                continue;
            const bool empty = isFlagTile(tile) ? (hex.conditionFlags & flagTileBit(tile)) == 0
                                                : tile < 1 || tile > kLastTerrainFeature || hex.byteAt(tile) == 0;
            if (empty)
                drawTile(c, r);
            else
                hex.workMark = 0;
        }
    labelRegions();
    if (tile >= 1 && tile <= kLastTerrainFeature)
        for (int c = 0; c <= mapMaxColumn; ++c)
            for (int r = 0; r <= mapMaxRow; ++r)
                if (terrainGrid[hexIndex(c, r)].workMark != 0)
                    recomputeTerrainCodes(c, r, tile);
    for (TerrainTile& hex : terrainGrid)
        hex.workMark = 0;
}

using FillDice = zarvonne::test::SeededDice;

// Forest (`forestShare` hexes in 100), water, roads, rivers and flags; stale marks; content beyond
// the bounds.
void randomFillMap(FillDice& dice, int forestShare)
{
    for (int c = 0; c <= 45; ++c)
        for (int r = 0; r <= 35; ++r) {
            TerrainTile& hex = terrainGrid[hexIndex(c, r)];
            const int roll = dice.below(100);
            if (roll < forestShare)
                hex.byteAt(kFeatureForest) = 0x40;
            else if (roll < forestShare + 7)
                hex.byteAt(dice.below(2) == 0 ? kFeatureDeepWater : kFeatureShallowWater) = 0x3f;
            else if (roll < forestShare + 11)
                hex.byteAt(kFeatureRoad) = 0x09;
            else if (roll < forestShare + 15)
                hex.byteAt(kFeatureRiver) = 0x12;
            if (dice.below(6) == 0)
                hex.conditionFlags |= static_cast<std::uint8_t>(1u << dice.below(8));
            if (dice.below(50) == 0)
                hex.workMark = static_cast<std::uint8_t>(1 + dice.below(2));
        }
}

// As a hostile file leaves a map: some hexes with every byte at random (any feature bits, flags,
// exclusion zones, marks).
void scrambleSomeHexes(FillDice& dice)
{
    for (int c = 0; c <= 45; ++c)
        for (int r = 0; r <= 35; ++r)
            if (dice.below(8) == 0) {
                auto* bytes = reinterpret_cast<std::uint8_t*>(&terrainGrid[hexIndex(c, r)]);
                for (std::size_t b = 0; b < sizeof(TerrainTile); ++b)
                    bytes[b] = static_cast<std::uint8_t>(dice.below(256));
            }
}

// Fills from (column, row) and from the same map by the oracle: every byte of the columns the
// fill can reach and every label must be equal. `labelledBefore`: the labels are those of the map
// as it stands (the editor's case), else of the map the oracle left, which the fill must mend.
// `flip`, called before that labelling and again after it, makes the labels stale where it writes.
void expectFillMatchesSweep(const std::string& what, int column, int row, bool labelledBefore,
                            const std::function<void()>& flip = {})
{
    // Every byte the fill can reach: the map's columns (and those beyond it that hold content).
    const auto firstColumns = [] {
        const auto* first = reinterpret_cast<const unsigned char*>(terrainGrid);
        return std::vector<unsigned char>(first, first + sizeof(TerrainTile) * hexIndex(52, 0));
    };
    const std::vector<unsigned char> before = firstColumns();
    sweepFill(column, row);
    const std::vector<unsigned char> expected = firstColumns();
    std::vector<std::uint16_t> expectedLabels(&regionLabels[0][0], &regionLabels[0][0] + kRegionLayers * kHexCount);
    std::memcpy(terrainGrid, before.data(), before.size());
    if (labelledBefore) {
        if (flip)
            flip();
        labelRegions();
        if (flip)
            flip();
    }
    drawHexInMode(column, row, kDrawFill);
    const std::vector<unsigned char> filled = firstColumns();
    std::size_t firstDifference = 0;
    while (firstDifference < filled.size() && filled[firstDifference] == expected[firstDifference])
        ++firstDifference;
    EXPECT_EQ(firstDifference, filled.size()) << what << ": hex " << firstDifference / sizeof(TerrainTile) << " byte "
                                              << firstDifference % sizeof(TerrainTile);
    EXPECT_TRUE(std::equal(expectedLabels.begin(), expectedLabels.end(), &regionLabels[0][0])) << what;
}

}  // namespace

TEST_F(MapEditorClicksTest, Fill_MatchesTheSweptFill_OnRandomMaps)
{
    struct Case {
        const char* what;
        int tile;
        bool contours;
        int forestShare;  // in 100 hexes
        bool hostile = false;
    };
    const Case cases[] = {
        {"forest, bounded by forest", kFeatureForest, true, 25},
        // So many walls that a wrong neighbour joins or parts the region.
        {"forest in a dense wood", kFeatureForest, true, 50},
        {"deep water with its shores", kFeatureDeepWater, true, 25},
        {"shallow water, no contours", kFeatureShallowWater, false, 25},
        {"road", kFeatureRoad, true, 25},
        {"open ground", 0, true, 25},
        {"airfield flag, bounded by airfields", 39, true, 25},
        {"snow flag", 44, false, 25},
        {"a tile the palette never offers", 37, true, 25},
        {"forest on a hostile map", kFeatureForest, true, 25, true},
        {"deep water on a hostile map", kFeatureDeepWater, true, 25, true},
        {"non-playable flag on a hostile map", 42, true, 25, true},
    };
    // The labels before the fill: of the map as it stands (the editor's case), or of another map
    // (left by the oracle), which the fill must find and mend.
    for (const bool labelledBefore : {false, true})
    for (const Case& c : cases)
        for (std::uint32_t seed = 1; seed <= 2; ++seed) {
            builder = std::make_unique<zarvonne::test::ScenarioBuilder>(39, 29);
            programState = kStateMapEditor;
            autoContouring = c.contours;
            FillDice dice{seed * 31u + static_cast<std::uint32_t>(c.tile)};
            randomFillMap(dice, c.forestShare);
            if (c.hostile)
                scrambleSomeHexes(dice);
            currentTerrainItem = c.tile;
            int column = dice.below(40);
            int row = dice.below(30);
            std::ostringstream what;
            what << c.what << ", seed " << seed << (labelledBefore ? ", labelled before" : "");
            expectFillMatchesSweep(what.str(), column, row, labelledBefore);
        }
}

// Mazes whose flood comes back to columns it read long before (a spiral, a comb) or walks the
// whole map (open ground, a zigzag), with tiles that change the hexes' classes and tiles that do not.
TEST_F(MapEditorClicksTest, Fill_MatchesTheSweptFill_InMazes)
{
    struct Maze {
        const char* what;
        bool (*wall)(int c, int r);
    };
    const Maze mazes[] = {
        {"open ground", [](int, int) { return false; }},
        // Square rings two hexes apart, each opened once: the flood runs round and round.
        {"spiral",
         [](int c, int r) {
             const int ring = std::min({c, r, 45 - c, 35 - r});
             if (ring % 2 == 0 || ring > 15)
                 return false;
             const bool gap = (ring % 4 == 1) ? (c == ring && r == 17) : (c == 45 - ring && r == 18);
             return !gap;
         }},
        // Teeth hanging from the top: the flood goes down and up each gap.
        {"comb", [](int c, int r) { return c % 3 == 1 && r < 30; }},
        {"checkerboard", [](int c, int r) { return (c + r) % 2 == 1; }},
    };
    struct Tile {
        const char* what;
        int tile;
    };
    const Tile tiles[] = {
        {"deep water", kFeatureDeepWater},
        {"hills", kFeatureHills},
        {"non-playable flag", 42},
        {"open ground", 0},
    };
    for (const bool labelledBefore : {false, true})
        for (const Maze& m : mazes)
            for (const Tile& t : tiles) {
                builder = std::make_unique<zarvonne::test::ScenarioBuilder>(45, 35);
                programState = kStateMapEditor;
                autoContouring = true;
                for (int c = 0; c <= 45; ++c)
                    for (int r = 0; r <= 35; ++r)
                        if (m.wall(c, r))
                            terrainGrid[hexIndex(c, r)].byteAt(t.tile == 42 ? 38 : t.tile) =
                                t.tile == 42 ? flagTileBit(42) : 0x40;
                // Some land the water fill changes, a stale mark beyond the map.
                terrainGrid[hexIndex(44, 34)].byteAt(kFeatureShallowWater) = 0x3f;
                terrainGrid[hexIndex(50, 3)].workMark = 1;
                currentTerrainItem = t.tile;
                std::ostringstream what;
                what << m.what << ", " << t.what << (labelledBefore ? ", labelled before" : "");
                expectFillMatchesSweep(what.str(), 0, 0, labelledBefore);
            }
}

// A map as tall as the grid, where the flood can take whole columns: stale marks in hexes it
// visits, in a wall beside them and in a start hex that holds the tile already; labels made when
// the wall was water, which the fill must mend though it never reaches the wall.
TEST_F(MapEditorClicksTest, Fill_MatchesTheSweptFill_OnColumnsTheFloodTakesWhole)
{
    struct Case {
        const char* what;
        int tile;
        bool startHoldsTile;
        bool wall;  // one hex of column 2 holds the tile
    };
    const Case cases[] = {
        {"hills over open columns", kFeatureHills, false, false},
        {"hills from a hex holding hills", kFeatureHills, true, false},
        {"hills round a wall", kFeatureHills, false, true},
        {"deep water round a wall", kFeatureDeepWater, false, true},
        {"non-playable flag from a flagged hex", 42, true, true},
        {"open ground", 0, false, false},
    };
    constexpr int kLastColumn = 4;
    for (const bool labelledBefore : {false, true})
        for (const Case& c : cases) {
            builder = std::make_unique<zarvonne::test::ScenarioBuilder>(kLastColumn, kLargestMapIndex);
            programState = kStateMapEditor;
            autoContouring = false;
            const auto holdTile = [&c](int column, int row) {
                TerrainTile& hex = terrainGrid[hexIndex(column, row)];
                if (c.tile == 42)
                    hex.conditionFlags |= flagTileBit(42);
                else if (c.tile > 0)
                    hex.byteAt(c.tile) = 0x40;
            };
            if (c.startHoldsTile)
                holdTile(1, 350);
            if (c.wall)
                holdTile(2, 400);
            for (const auto& [column, row] : {std::pair{1, 350}, std::pair{0, 0}, std::pair{0, kLargestMapIndex},
                                              std::pair{2, 400}, std::pair{3, 401}, std::pair{kLastColumn, 650}})
                terrainGrid[hexIndex(column, row)].workMark = 1;
            // Land the water fill changes.
            terrainGrid[hexIndex(3, 5)].byteAt(kFeatureShallowWater) = 0x3f;
            currentTerrainItem = c.tile;
            std::ostringstream what;
            what << c.what << (labelledBefore ? ", labelled before" : "");
            expectFillMatchesSweep(what.str(), 1, 350, labelledBefore, [] {
                terrainGrid[hexIndex(2, 400)].byteAt(kFeatureDeepWater) ^= 0x3f;
            });
        }
}
