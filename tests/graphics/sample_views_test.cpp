// The sample scenario drawn with the generated art in all seven views: every map picture is found
// (none falls back to its placeholder), and each view is written to "sample-views" in the build
// folder for a look.
#include "files/scenario_loading.h"
#include "graphics/bitmap_sets.h"
#include "graphics/counter_sheets.h"
#include "graphics/standard_bitmaps.h"
#include "map_view_fixture.h"
#include "model/hex_map.h"
#include "platform/images.h"

#if defined(ZARVONNE_GRAPHICS_DIR) && defined(ZARVONNE_SCENARIOS_DIR)

namespace {

class SampleViewsTest : public MapViewTest {
protected:
    void SetUp() override
    {
        MapViewTest::SetUp();
        disposeAllBitmaps();
        setDataFileFolders({ZARVONNE_GRAPHICS_DIR});
        clearDataFileIndex();
        ASSERT_TRUE(loadScenarioFile(std::string(ZARVONNE_SCENARIOS_DIR) + "/Verrin Crossing.sce", kLoadOpenScenario));
        programState = kStatePlay;
        screenSize = LayoutSize{1000, 720};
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

}  // namespace

#endif
