// The weather briefing: the zone blocks for the map's boundaries, the fronts and outlooks, the
// size of the zone picture, its drawing probed (a hex, a boundary marker, the solid fill of
// maximum contrast, the map options put back), and the exit keys, through the offscreen window.
#include "dialogs/information/weather_dialog.h"

#include "mapview/map_options.h"
#include "graphics/bitmap_sets.h"
#include "options/picture_options.h"
#include "graphics/standard_bitmaps.h"
#include "model/scenario_state.h"
#include "platform/virtual_keys.h"
#include "support/modal_dialog_fixture.h"
#include "support/scenario_builder.h"
#include "ui/decorations.h"
#include "ui/text_components.h"

#include <gtest/gtest.h>

namespace zarvonne::test {
namespace {

class WeatherDialogTest : public ModalDialogTest {
protected:
    void SetUp() override
    {
        ModalDialogTest::SetUp();
        useMap(19, 99, 150, 999);
        for (int z = 0; z < 3; ++z) {
            zoneWeather[z] = ZoneWeather{4, 3, 0};  // no precipitation, cold, fair
            zoneWind[z] = ZoneWind{0, 1};
            zoneWindBefore[z] = ZoneWind{0, 1};
            zoneNextClouds[z] = 4;
        }
    }
    void TearDown() override
    {
        builder.reset();
        releaseMicrotiles();
        ModalDialogTest::TearDown();
    }
    void useMap(int maxColumn, int maxRow, int boundary1, int boundary2)
    {
        builder.reset();
        builder = std::make_unique<ScenarioBuilder>(maxColumn, maxRow);
        scenarioEnvironment.boundary1 = boundary1;
        scenarioEnvironment.boundary2 = boundary2;
    }
    // The texts of the briefing as shown, then the key that closes it.
    std::vector<std::string> shownLines(int closingKey = platform::VK_ESCAPE)
    {
        std::vector<std::string> lines;
        script.add([&lines, closingKey] {
            for (TextComponent* t : allInTopDialog<TextComponent>())
                lines.push_back(t->text);
            ScriptedSteps::pressKey(closingKey);
        });
        openWeatherBriefing();
        runModalLoop();
        EXPECT_EQ(dialogCount(), 0);
        return lines;
    }

    std::unique_ptr<ScenarioBuilder> builder;
};

TEST_F(WeatherDialogTest, OneBlockPerZoneTheBoundariesReach_HeadedOnlyWithSeveral)
{
    const std::string fair = "Weather: Fair,cold,no precipitation.";
    const std::string unchanged = "Precipitation and cloud cover should remain unchanged next turn.";
    struct Case {
        int boundary1;
        int boundary2;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {150, 999, {"WEATHER BRIEFING", fair, unchanged}},
        {99, 999, {"WEATHER BRIEFING", "Weather zone 1", fair, unchanged, "Weather zone 2", fair, unchanged}},
        {30, 99,
         {"WEATHER BRIEFING", "Weather zone 1", fair, unchanged, "Weather zone 2", fair, unchanged,
          "Weather zone 3", fair, unchanged}},
    };
    for (const Case& c : cases) {
        scenarioEnvironment.boundary1 = c.boundary1;
        scenarioEnvironment.boundary2 = c.boundary2;
        EXPECT_EQ(shownLines(), c.lines) << c.boundary1 << "/" << c.boundary2;
    }
    EXPECT_EQ(shownLines(platform::VK_RETURN).size(), 10u);  // Enter closes as well
}

TEST_F(WeatherDialogTest, FrontsByTheLastChange_OutlookByTheNextOrByTheClouds)
{
    struct Case {
        int oldDeltaT;
        int deltaT;
        int nextClouds;
        std::vector<std::string> tail;
    };
    const Case cases[] = {
        {0, 1, 4,
         {"A weather front is bringing cooler weather.",
          "Precipitation and cloud cover should remain unchanged next turn."}},
        {2, 0, 4, {"A weather front is bringing warmer weather.", "A weather front will bring cooler weather."}},
        {1, 2, 4, {"A weather front will bring warmer weather."}},
        {7, 1, 3, {"Precipitation and cloud cover should clear next turn."}},
        {1, -5, 5, {"Precipitation and cloud cover should increase next turn."}},
    };
    for (const Case& c : cases) {
        zoneWindBefore[0].deltaT = c.oldDeltaT;
        zoneWind[0].deltaT = c.deltaT;
        zoneNextClouds[0] = c.nextClouds;
        std::vector<std::string> lines = weatherZoneLines(0);
        ASSERT_FALSE(lines.empty());
        lines.erase(lines.begin());
        EXPECT_EQ(lines, c.tail) << c.oldDeltaT << " " << c.deltaT << " " << c.nextClouds;
    }
}

TEST_F(WeatherDialogTest, CodesOutsideTheNameTablesAreHeldToThem)
{
    zoneWeather[0] = ZoneWeather{-3, 99, 7};
    EXPECT_EQ(weatherZoneLines(0).front(), "Weather: Overcast,hot,heavy precipitation.");
    EXPECT_EQ(weatherZoneLines(5), weatherZoneLines(2));
}

TEST_F(WeatherDialogTest, ThePictureIsSizedToTheMap_CutAt400By300Hexes)
{
    struct Case {
        int maxColumn;
        int maxRow;
        int width;
        int height;
    };
    // The label "Weather zone 3" measures 14 characters of 8 pixels.
    const Case cases[] = {{19, 99, 112 + 38 + 16, 198 + 8}, {499, 349, 112 + 800 + 16, 600 + 8}};
    for (const Case& c : cases) {
        useMap(c.maxColumn, c.maxRow, 150, 999);
        int width = 0;
        int height = 0;
        script.add([&] {
            for (CustomDrawComponent* area : allInTopDialog<CustomDrawComponent>()) {
                width = area->preferredWidth;
                height = area->preferredHeight;
            }
            ScriptedSteps::pressKey(platform::VK_ESCAPE);
        });
        openWeatherBriefing();
        runModalLoop();
        EXPECT_EQ(width, c.width) << c.maxColumn;
        EXPECT_EQ(height, c.height) << c.maxRow;
    }
}

TEST_F(WeatherDialogTest, Drawing_HexCellsMarkersAndTheSolidFill_MapOptionsPutBack)
{
    constexpr int x = 20;
    constexpr int y = 30;
    useMap(19, 19, 8, 999);
    givePlaceholder(frameBitmap, "neutralframe256");
    giveCoordinates(outerPlaqueBitmap, 1920, 1200);
    mapOptions.weather = 2;
    mapOptions.unitVisibility = 2;

    // Without the mini-map's tiles the background shows through: the plaque, or the solid fill.
    drawWeatherZoneMap(x, y);
    EXPECT_TRUE(sourceAt(x + 10, y + 10).has_value());
    const PlaceholderCell marker = sheetCell("weatherZoneMarker", 0, 0);
    EXPECT_EQ(cellAt(x + 38 + 5, y + 16), marker);      // the first boundary's marker picture
    EXPECT_NE(cellAt(x + 38 + 5, y + 2 * 19), marker);  // no second one
    EXPECT_EQ(colourAt(x - 10, y + 10), kGround);           // nothing left of the frame
    pictureOptions.textContrast = 2;
    drawWeatherZoneMap(x, y);
    EXPECT_EQ(colourAt(x + 10, y + 10), platform::rgb(24, 24, 24));
    EXPECT_EQ(mapOptions.weather, 2);
    EXPECT_EQ(mapOptions.unitVisibility, 2);

    // With the tiles every hex is two by two pixels of a mini-map tile.
    loadMicrotiles();
    drawWeatherZoneMap(x, y);
    EXPECT_TRUE(cellAt(x + 10, y + 10).has_value());
    EXPECT_TRUE(cellAt(x + 2 * 19 - 2, y + 2 * 19 - 2).has_value());

    // One zone: neither markers nor labels beside the picture.
    surface_.fill(platform::pixelFromColor(kGround));
    scenarioEnvironment.boundary1 = 150;
    drawWeatherZoneMap(x, y);
    for (int px = x + 38 + 5; px < x + 38 + 80; px += 3)
        for (int py = y; py < y + 38; py += 3)
            EXPECT_EQ(colourAt(px, py), kGround) << px << "," << py;
    mapOptions = MapOptions{};
}

}  // namespace
}  // namespace zarvonne::test
