// The map editor's clicks on the real map view: each draw mode's bytes, one undo per click, the
// popup menu, hexsides, borders and edge rivers, the draw-mode cycle and the palette's scroll.
#include "editor/map_editor_clicks.h"

#include "editor/map_editor_tools.h"
#include "engine/turn_state.h"
#include "engine/undo_snapshot.h"
#include "mapview/map_view_fixture.h"
#include "mapview/menu_checks.h"
#include "model/hex_map.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "panels/terrain_palette.h"
#include "platform/menu_model.h"
#include "platform/window_menus.h"

#include <array>
#include <cstring>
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
