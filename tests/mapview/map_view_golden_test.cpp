// Golden pictures of the map view: a 12 x 10 map with every terrain feature, both forces' stacks,
// ports, airfields, a border, objectives and place names, drawn with the placeholder sheets in
// each of the seven views and compared with the stored picture channel by channel. Run with
// ZARVONNE_UPDATE_GOLDEN=1 to write the pictures again after a deliberate change.
#include "model/program_state.h"
#include "map_view_fixture.h"
#include "platform/images.h"

#include <cstdlib>
#include <cstring>

namespace {

const std::filesystem::path kGoldenFolder = std::filesystem::path(ZARVONNE_TEST_DATA_DIR) / "graphics" / "golden";
constexpr int kTolerance = 8;  // per channel: text edges may differ a little between machines

class MapViewGoldenTest : public MapViewTest {
protected:
    void buildFixtureMap()
    {
        builder->terrainShowcase();
        builder->addUnit(0, 2, 7);
        builder->addUnit(0, 2, 7);
        builder->addUnit(0, 2, 7);
        builder->addUnit(1, 9, 8);
        builder->addUnit(1, 9, 8);
        builder->addUnit(0, 5, 9);
        builder->conditionFlags(1, 8, kHexAnchorage).conditionFlags(3, 8, kHexAirfield);
        builder->hexByte(4, 8, 44, 10).hexByte(6, 8, 43, 0x09).hexByte(7, 9, 37, 80);
        builder->link(kFeatureRoad, 0, 9, 1, 9).link(kFeatureRoad, 1, 9, 2, 9).link(kFeatureRail, 8, 7, 9, 7);
        builder->ownColumns(6, 11, 1);
        builder->spotAll(0x0F);
        forceVariables.microUnitIcon[1] = 4;  // red, as a new scenario's second force
        const struct {
            int column, row;
            const char* name;
        } places[] = {{2, 7, "Verrin"}, {9, 8, "Osk"}, {5, 2, "Harrow Wood"}};
        int slot = 0;
        for (const auto& p : places) {
            PlaceRecord& record = placeNames[slot++];
            record.column = p.column;
            record.row = p.row;
            std::memset(record.name, 0, sizeof record.name);
            std::strncpy(record.name, p.name, sizeof record.name - 1);
        }
        cursorHex = {5, 5};
    }

    static platform::Surface viewPicture()
    {
        platform::Surface picture(mapBufferRect.width, mapBufferRect.height);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixelAt(x, y, mapBuffer().pixelAt(mapBufferRect.x + x, mapBufferRect.y + y));
        return picture;
    }

    // The first pixel whose channels differ by more than the tolerance, as text; "" when none.
    static std::string difference(const platform::Surface& a, const platform::Surface& b)
    {
        if (a.width() != b.width() || a.height() != b.height())
            return "size";
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const platform::Pixel p = a.pixelAt(x, y), q = b.pixelAt(x, y);
                for (int shift = 0; shift < 32; shift += 8) {
                    const int d = static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF);
                    if (d > kTolerance || d < -kTolerance)
                        return std::to_string(x) + "," + std::to_string(y);
                }
            }
        return "";
    }
};

TEST_F(MapViewGoldenTest, EveryView_MatchesItsStoredPicture)
{
    const bool update = std::getenv("ZARVONNE_UPDATE_GOLDEN") != nullptr;
    for (int view = 0; view < viewModeCount; ++view) {
        useView(view);
        zarvonne::test::ScenarioBuilder fresh(11, 9);
        buildFixtureMap();
        if (view == 2 || view == 3)
            load3dBaseBitmaps();  // the figures' atlases, of placeholder figures
        gameOptions.option[kOptionEnvironment] = 1;
        mapScrollOrigin = {-1, -1};
        scribble();
        drawMapView(kRedrawAll);
        const platform::Surface picture = viewPicture();
        const std::string file = (kGoldenFolder / ("map_view" + std::to_string(view) + ".png")).string();
        if (update) {
            std::filesystem::create_directories(kGoldenFolder);
            ASSERT_TRUE(platform::savePng(picture, file));
            continue;
        }
        platform::Surface golden;
        ASSERT_TRUE(platform::loadImage(file, golden)) << file;
        EXPECT_EQ(difference(picture, golden), "") << "view " << view;
    }
}

}  // namespace
