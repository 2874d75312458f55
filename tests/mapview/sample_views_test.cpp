// The sample scenario drawn with the generated art in all seven views: every map picture is found
// (none falls back to its placeholder), and each view is written to "sample-views" in the build
// folder for a look.
#include "files/scenario_loading.h"
#include "graphics/bitmap_sets.h"
#include "graphics/counter_sheets.h"
#include "graphics/icon_sets.h"
#include "mapview/map_markers.h"
#include "graphics/standard_bitmaps.h"
#include "map_view_fixture.h"
#include "model/hex_map.h"
#include "model/unit_table.h"
#include "platform/images.h"

#include <set>

#if defined(ZARVONNE_GRAPHICS_DIR) && defined(ZARVONNE_SCENARIOS_DIR)

namespace {

class SampleViewsTest : public MapViewTest {
protected:
    void SetUp() override
    {
        MapViewTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(loadSampleScenarioWithArt());
        screenSize = LayoutSize{1000, 720};
    }

    // The sample drawn in a view with the generated counters and figures, centred on the map.
    void drawView(int view)
    {
        useView(view);
        loadMicrotiles();  // the Tiny views' unit dots, loaded with the screen pictures
        regenerateCounterBitmaps(false, view);
        if (isView3d(view))
            load3dBaseBitmaps();
        centerMapOn(mapMaxColumn / 2, mapMaxRow / 2);
        drawMapView(kRedrawAll);
    }

    // The hexes whose top unit belongs to `force` and whose box lies wholly in view.
    static std::vector<MapHex> topUnitHexes(int force)
    {
        std::vector<MapHex> hexes;
        for (int column = 0; column <= mapMaxColumn; ++column)
            for (int row = 0; row <= mapMaxRow; ++row) {
                const CUnitType* top = hexOccupant(makeHexStackRef(column, row));
                if (isValidUnit(top) && unitForce(top) == force && isHexWhollyVisible(column, row))
                    hexes.push_back(MapHex{column, row});
            }
        return hexes;
    }

    // The colours (0x00RRGGBB) of a hex's box, widened by `margin` on every side.
    static std::multiset<std::uint32_t> boxColours(MapHex hex, int margin)
    {
        std::multiset<std::uint32_t> colours;
        const LayoutPoint at = hexToScreen(hex.column, hex.row);
        for (int y = at.y - margin; y < at.y + hexBoxHeight() + margin; ++y)
            for (int x = at.x - margin; x < at.x + hexBoxWidth() + margin; ++x)
                colours.insert(mapBuffer().pixelAt(x, y) & 0xFFFFFF);
        return colours;
    }
};

TEST_F(SampleViewsTest, EveryView_DrawsWithTheGeneratedArt)
{
    const std::filesystem::path out = std::filesystem::path(ZARVONNE_GRAPHICS_DIR).parent_path() / "sample-views";
    std::filesystem::create_directories(out);
    for (int view = 0; view < viewModeCount; ++view) {
        useView(view);
        for (const StandardBitmapEntry& e : mapBitmapTable)
            if (e.bitmap->hasImage()) {
                EXPECT_NE(e.bitmap->name(), kPlaceholderName) << e.bitmap->baseName() << " in view " << view;
            }
        // The counters and figures of the art too, not the fixture's placeholder sheets.
        regenerateCounterBitmaps(false, view);
        if (isView3d(view))
            load3dBaseBitmaps();
        centerMapOn(mapMaxColumn / 2, mapMaxRow / 2);
        drawMapView(kRedrawAll);
        platform::Surface picture(mapBufferRect.width, mapBufferRect.height);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixelAt(x, y, mapBuffer().pixelAt(mapBufferRect.x + x, mapBufferRect.y + y));
        EXPECT_TRUE(platform::savePng(picture, (out / ("view" + std::to_string(view) + ".png")).string()));
    }
}

// In the Tiny views a unit is one dot of its force's map colour: the two sides' dots differ and
// each side's units show its own.
TEST_F(SampleViewsTest, TinyViews_DrawEachSidesUnitsInItsOwnColour)
{
    gameOptions.option[kOptionFogOfWar] = 0;
    for (const int view : {4, 6}) {
        drawView(view);
        ASSERT_TRUE(unitMarkerMicrotilesBitmap.hasImage());
        std::uint32_t dot[2];
        for (int force = 0; force < 2; ++force)
            dot[force] = unitMarkerMicrotilesBitmap.current.image->pixelAt(2, forceUnitDotRow(force)) & 0xFFFFFF;
        EXPECT_NE(dot[0], dot[1]) << "view " << view;
        for (int force = 0; force < 2; ++force) {
            const std::vector<MapHex> hexes = topUnitHexes(force);
            ASSERT_FALSE(hexes.empty()) << "force " << force << " view " << view;
            int withDot = 0;
            for (const MapHex& hex : hexes)
                withDot += boxColours(hex, 8).count(dot[force]) > 0 ? 1 : 0;
            EXPECT_EQ(withDot, static_cast<int>(hexes.size())) << "force " << force << " view " << view;
        }
    }
}

// A 3d Small figure keeps its see-through background: the halved figure's mask is halved with it
// rather than made again from a picture whose white key is already black.
TEST_F(SampleViewsTest, SmallFigures_AreNotBlackRectangles)
{
    gameOptions.option[kOptionFogOfWar] = 0;
    for (const int view : {2, 3}) {
        drawView(view);
        for (int force = 0; force < 2; ++force) {
            const std::vector<MapHex> hexes = topUnitHexes(force);
            ASSERT_FALSE(hexes.empty()) << "force " << force << " view " << view;
            for (const MapHex& hex : hexes) {
                const std::multiset<std::uint32_t> colours = boxColours(hex, 0);
                // The painted models never hold pure black; a lost mask shows the whole frame so.
                EXPECT_LT(colours.count(0u) * 20, colours.size())
                    << "hex " << hex.column << "," << hex.row << " view " << view;
            }
        }
    }
}

// A view left for two others has its pictures freed; shown again, it reads them anew and draws the
// same frame as before, pixel for pixel.
TEST_F(SampleViewsTest, AViewSwitchedAwayAndBack_DrawsTheSameFrame)
{
    const auto frame = [](int view) {
        // As a switch of view does: the 3d views read their bases at once.
        loadIconSet(view, false);
        if (isView3d(view))
            load3dBaseBitmaps();
        computeMapOnlyLayout();
        mapScrollOrigin = {-1, -1};
        loadMicrotiles();
        regenerateCounterBitmaps(false, view);
        centerMapOn(mapMaxColumn / 2, mapMaxRow / 2);
        drawMapView(kRedrawAll);
        std::vector<std::uint32_t> pixels;
        for (int y = mapBufferRect.y; y < mapBufferRect.y + mapBufferRect.height; ++y)
            for (int x = mapBufferRect.x; x < mapBufferRect.x + mapBufferRect.width; ++x)
                pixels.push_back(mapBuffer().pixelAt(x, y));
        return pixels;
    };
    for (int view = 0; view < viewModeCount; ++view) {
        SCOPED_TRACE(view);
        const std::vector<std::uint32_t> first = frame(view);
        ASSERT_TRUE(tilesRoadBitmap.hasImage());
        for (const int other : {view == 4 ? 1 : 4, view == 6 ? 1 : 6})
            loadIconSet(other, false);
        ASSERT_EQ(tilesRoadBitmap.saved[view].image, nullptr) << "the view's pictures were freed";
        const long long decodes = decodedPictureFileCount();
        const std::vector<std::uint32_t> again = frame(view);
        EXPECT_GT(decodedPictureFileCount(), decodes) << "read anew";
        ASSERT_EQ(again.size(), first.size());
        std::size_t differing = 0;
        std::size_t firstDifference = 0;
        for (std::size_t i = again.size(); i-- > 0;)
            if (again[i] != first[i]) {
                ++differing;
                firstDifference = i;
            }
        EXPECT_EQ(differing, 0U) << "first at x " << firstDifference % static_cast<std::size_t>(mapBufferRect.width)
                                 << ", y " << firstDifference / static_cast<std::size_t>(mapBufferRect.width);
    }
}

}  // namespace

#endif
