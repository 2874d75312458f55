// The map editor's terrain palette: rows by height, scrolling limits, picking a map mark (stored
// three higher, its box showing the mark's cell and name), and which features lie over open
// terrain, by pixel.
#include "panels/terrain_palette.h"

#include "mapview/map_view_fixture.h"
#include "graphics/placeholder_sheets.h"
#include "graphics/sheet_layouts.h"
#include "graphics/standard_bitmaps.h"

#include <gtest/gtest.h>

namespace {

constexpr platform::ColorRef kGround = platform::rgb(1, 2, 3);
constexpr platform::ColorRef kOpen = platform::rgb(10, 200, 10);
constexpr platform::ColorRef kForest = platform::rgb(0, 90, 0);
constexpr platform::ColorRef kHills = platform::rgb(150, 120, 60);

class TerrainPaletteTest : public MapViewTest {
protected:
    void SetUp() override
    {
        MapViewTest::SetUp();
        screenSize = LayoutSize{1024, 768};
        useView(0, true);
        programState = kStateMapEditor;
        paletteScroll = 0;
        currentTerrainItem = 0;
        drawTerrainPalette();
    }
    void TearDown() override
    {
        paletteScroll = 0;
        currentTerrainItem = 0;
        MapViewTest::TearDown();
    }

    static platform::ColorRef drawnAt(int x, int y) { return (*currentDrawDc)->target()->colorAt(x, y); }

    // A tile sheet whose cells are see-through on their left half (a solid colour when `whole`).
    static void giveSheet(UberBitmap& sheet, platform::ColorRef colour, bool whole)
    {
        auto image = std::make_shared<platform::Surface>(510, 352);
        for (int y = 0; y < 352; ++y)
            for (int x = 0; x < 510; ++x)
                image->setPixelAt(x, y, whole || x % 51 >= 25 ? platform::pixelFromColor(colour) : 0);
        sheet.current.image = image;
        sheet.current.width = 510;
        sheet.current.height = 352;
        sheet.current.hasAlpha = !whole;
        sheet.current.hasMask = false;
    }

    // The tile of an item after scrolling it into view: its top left corner. Tiles of a hex grid
    // overlap at their corners: probes stay in the upper middle.
    static LayoutPoint tileOf(int item)
    {
        paletteScroll = std::min(item / 3 * 3, 42 - 3 * paletteRows);
        const PaletteArea area = terrainPaletteArea();
        int x = 0;
        int y = 0;
        EXPECT_TRUE(paletteTileOrigin(area, item, x, y)) << item;
        return LayoutPoint{x, y};
    }
};

TEST(PaletteRowsTest, RowsByHeight_NoneWhenTooLow_AtMostTwelve)
{
    const std::pair<int, int> cases[] = {{0, 0}, {93, 0}, {94, 1}, {110, 1}, {368, 7}, {628, 12}, {5000, 12}};
    for (const auto& [height, rows] : cases)
        EXPECT_EQ(paletteRowsForHeight(height), rows) << height;
}

TEST(PaletteRowsTest, StoredItems_MapMarksThreeHigher_NamesFromTheStoredValue)
{
    const std::pair<int, int> cases[] = {{0, 0}, {27, 27}, {34, 34}, {35, 38}, {36, 39}, {44, 47}, {45, 45}, {-1, 45}};
    for (const auto& [item, stored] : cases)
        EXPECT_EQ(storedTerrainItem(item), stored) << item;
    EXPECT_STREQ(storedTerrainName(39), "airfield");
    EXPECT_STREQ(storedTerrainName(48), "");
    EXPECT_EQ(paletteItemCell(36), 2);
}

TEST_F(TerrainPaletteTest, ScrollingStopsAtTheTopAndTheLastPage)
{
    ASSERT_EQ(paletteRows, 7);
    const int last = 42 - 3 * paletteRows;
    struct Case {
        int step;
        bool page;
        int expected;
    };
    const Case cases[] = {{1, false, 3}, {100, false, last}, {-1, false, last - 3}, {-100, false, 0},
                          {1, true, last}, {-1, true, 0}};
    for (const Case& c : cases) {
        scrollTerrainPalette(c.step, c.page);
        EXPECT_EQ(paletteScroll, c.expected) << c.step << " " << c.page;
    }
}

TEST_F(TerrainPaletteTest, PickingTheAirfield_StoresThirtyNine_TheBoxShowsItsCell)
{
    const LayoutPoint tile = tileOf(36);
    drawTerrainPalette();
    cursorPos = LayoutPoint{tile.x + 25, tile.y + 22};
    EXPECT_EQ(pickEditorPaletteItem(false), 36);
    EXPECT_EQ(currentTerrainItem, 0) << "only looked at";
    EXPECT_EQ(pickEditorPaletteItem(true), 36);
    EXPECT_EQ(currentTerrainItem, 39);

    // The box's picture is cell 2 of the map marks.
    const int x = controlPanelLeft + 80 - 25 + 25;
    const int y = controlPanelTop + 15 + 22;
    const std::optional<PlaceholderCell> shown = placeholderCellOf(drawnAt(x, y));
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(sheetLayouts()[shown->sheet].baseName, "editor_items");
    EXPECT_EQ(shown->row, 2);

    // Beside the tiles nothing is picked.
    cursorPos = LayoutPoint{controlPanelLeft + 1, tile.y + 22};
    EXPECT_EQ(pickEditorPaletteItem(true), kNoPaletteItem);
    EXPECT_EQ(currentTerrainItem, 39);
}

TEST_F(TerrainPaletteTest, AStoredValueAbove44_ShowsTheFrameAndTitleOnly)
{
    currentTerrainItem = 46;
    fill(*currentDrawDc, kGround);
    drawCurrentTerrainBox();
    const int x = controlPanelLeft + 80;
    const int y = controlPanelTop + 15 + 22;
    EXPECT_FALSE(placeholderCellOf(drawnAt(x, y)).has_value());
}

TEST_F(TerrainPaletteTest, ForestLiesOverOpenTerrain_HillsStandAlone)
{
    giveSheet(tilesMiscBitmap, kOpen, true);
    giveSheet(tilesDForestBitmap, kForest, false);
    giveSheet(tilesHillsBitmap, kHills, false);
    struct Case {
        int item;
        platform::ColorRef seeThrough;  // the left half of the tile
        platform::ColorRef picture;     // the right half
    };
    const Case cases[] = {{27, kOpen, kForest}, {5, kGround, kHills}, {0, kOpen, kOpen}};
    for (const Case& c : cases) {
        const LayoutPoint tile = tileOf(c.item);
        fill(*currentDrawDc, kGround);
        drawPaletteTiles();
        EXPECT_EQ(drawnAt(tile.x + 10, tile.y + 10), c.seeThrough) << c.item;
        EXPECT_EQ(drawnAt(tile.x + 30, tile.y + 10), c.picture) << c.item;
    }
}

}  // namespace
