// The tooltip's hex picture in both styles: the hex's box of the map back buffer enlarged (none for
// a box the buffer cuts), or the hex's large terrain picture, as the display option chooses.
#include "mapview/hex_tip_picture.h"

#include "options/player_options.h"
#include "mapview/hex_terrain.h"
#include "graphics/map_geometry.h"
#include "graphics/placeholder_sheets.h"
#include "graphics/screen_buffers.h"
#include "graphics/sheet_layouts.h"
#include "graphics/standard_bitmaps.h"
#include "map_view_fixture.h"
#include "model/hex_map.h"
#include "platform/draw_context.h"
#include "graphics/screen_fixture.h"

namespace {

// Checks the hex picture of the tooltip in its two styles. The first style copies the hex's box
// out of the map back buffer and enlarges it, so the first test fills that buffer with known
// colours and compares pixels. The second draws the hex's large terrain picture from the tile data
// and needs the picture sheets loaded, which the second fixture does. The last test checks that
// shellFileOptions.macroTerrain picks between them.
class HexTipPictureTest : public ScreenTest {};

TEST_F(HexTipPictureTest, TheHexBoxEnlarged_NoneWhereTheBufferCutsIt)
{
    // The colours are opaque, with x in bits 12 to 23 and y in bits 0 to 11, so the pixel at (3,
    // 4) is 0xFF003004. No two pixels share a colour while both sizes stay within 4096, so a copy
    // shifted by one pixel is noticed.
    platform::Surface& map = *mapBackBufferDc->target();
    // Every pixel names its own place.
    for (int y = 0; y < map.height(); ++y)
        for (int x = 0; x < map.width(); ++x)
            map.setPixelAt(x, y, 0xFF000000u | static_cast<platform::Pixel>((x & 0xFFF) << 12 | (y & 0xFFF)));
    const LayoutPoint box = hexToScreen(3, 4);
    // The box must start inside the buffer, or the picture would rightly be null.
    ASSERT_GE(box.x, 0);
    ASSERT_GE(box.y, 0);
    const auto picture = hexTipPicture(3, 4);
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->width(), hexBoxWidth() * kHexTipZoom);
    ASSERT_EQ(picture->height(), hexBoxHeight() * kHexTipZoom);
    const struct {
        int x, y;
    } probes[] = {{0, 0}, {1, 1}, {hexBoxWidth() - 1, 0}, {0, hexBoxHeight() - 1}, {hexBoxWidth() / 2, hexBoxHeight() / 2}};
    // One source pixel must fill a whole square of kHexTipZoom by kHexTipZoom pixels without
    // blending. The probes take corners, the pixel beside one, and the middle.
    for (const auto& p : probes)
        for (int dy = 0; dy < kHexTipZoom; ++dy)
            for (int dx = 0; dx < kHexTipZoom; ++dx) {
                EXPECT_EQ(picture->pixelAt(p.x * kHexTipZoom + dx, p.y * kHexTipZoom + dy),
                          map.pixelAt(box.x + p.x, box.y + p.y))
                    << p.x << "," << p.y;
            }

    // A box the buffer doesn't hold gives no picture at all, not a partly filled one.
    EXPECT_EQ(hexTipPicture(400, 400), nullptr) << "beyond the buffer";
    EXPECT_EQ(hexTipPicture(-5, -5), nullptr) << "before it";
}

class HexTerrainTipPictureTest : public MapViewTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, and the picture sheets are loaded on top of it.
        MapViewTest::SetUp();
        for (int f = 0; f < kTerrainBackgroundCount; ++f)
            terrainBackgrounds[f].Make(terrainBackgroundNames[f], "");
        for (int i = 0; i < kTerrainOverlayBackgroundCount; ++i)
            if (terrainOverlayBackgroundNames[i] != nullptr)
                terrainOverlayBackgrounds[i].Make(terrainOverlayBackgroundNames[i], "");
    }
    void TearDown() override
    {
        // The option is a global, so it is put back before the base fixture closes down.
        shellFileOptions.macroTerrain = false;
        MapViewTest::TearDown();
    }
    static TerrainTile& tile(int column, int row) { return terrainGrid[hexIndex(column, row)]; }
    // The picture sheet at the picture's centre.
    static std::string centreSheet(const platform::Surface& picture)
    {
        // The centre colour is traced back to the sheet it came from. A colour that belongs to no
        // sheet gives "(none)", so a failed check prints a readable name.
        const auto cell = placeholderCellOf(picture.colorAt(picture.width() / 2, picture.height() / 2));
        return cell ? std::string(sheetLayouts()[static_cast<std::size_t>(cell->sheet)].baseName)
                    : std::string("(none)");
    }
};

TEST_F(HexTerrainTipPictureTest, TerrainPicture_ForestOverLand_WaterLeavesOutTheCover_NoneOffTheMap)
{
    struct Case {
        const char* name;
        int deepWater;
        int forest;
        const char* sheet;
    };
    // The third case sets the forest too, to show that deep water leaves it out.
    const Case cases[] = {
        {"open ground", 0, 0, "bk_open"},
        {"forest", 0, 63, "bk_forest_d"},
        {"deep water with forest", 63, 63, "bk_water_deep"},
    };
    for (const Case& c : cases) {
        tile(5, 6) = TerrainTile{};
        tile(5, 6).byteAt(kFeatureDeepWater) = static_cast<std::uint8_t>(c.deepWater);
        tile(5, 6).byteAt(kFeatureForest) = static_cast<std::uint8_t>(c.forest);
        const auto picture = hexTerrainTipPicture(5, 6);
        ASSERT_NE(picture, nullptr) << c.name;
        // The size is fixed and does not follow the hex box of the current view.
        EXPECT_EQ(picture->width(), 152) << c.name;
        EXPECT_EQ(picture->height(), 102) << c.name;
        EXPECT_EQ(centreSheet(*picture), c.sheet) << c.name;
    }
    // One hex past three different edges: the column below 0, the row past the last, and the
    // column past the last.
    for (const auto& [column, row] : {std::pair{-1, 6}, std::pair{5, mapMaxRow + 1}, std::pair{mapMaxColumn + 1, 0}})
        EXPECT_EQ(hexTerrainTipPicture(column, row), nullptr) << column << "," << row;
}

// The "MacroTerrain" display option chooses the style; either way a hex off the map has none.
TEST_F(HexTerrainTipPictureTest, DisplayOptionChoosesTheStyle)
{
    for (const bool macro : {false, true}) {
        shellFileOptions.macroTerrain = macro;
        const auto picture = tooltipHexPicture(3, 4);
        ASSERT_NE(picture, nullptr) << macro;
        // The two styles differ in size, so the size alone shows which one was used.
        EXPECT_EQ(picture->width(), macro ? 152 : hexBoxWidth() * kHexTipZoom) << macro;
        EXPECT_EQ(picture->height(), macro ? 102 : hexBoxHeight() * kHexTipZoom) << macro;
        EXPECT_EQ(tooltipHexPicture(-5, -5), nullptr) << macro;
    }
}

}  // namespace
