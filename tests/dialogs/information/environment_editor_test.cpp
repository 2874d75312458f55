// The environment editor: the scenario values and the weather zones cycled by clicks, each
// click building the dialog anew, and the zones' headings on small, middling and large maps.
#include "dialogs/information/environment_editor.h"

#include "dialogs/dialog_entry_points.h"
#include "engine/weather.h"
#include "model/hex_map.h"
#include "model/scenario_state.h"
#include "model/weather_texts.h"
#include "platform/virtual_keys.h"
#include "support/modal_dialog_fixture.h"
#include "ui/button_components.h"
#include "ui/text_components.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zarvonne::test {
namespace {

// The buttons in tree order: the four scenario rows, then three per weather zone.
enum Button { kScale, kClimate, kPrecipitation, kTemperature, kZone1 = 4, kZone2 = 7, kZone3 = 10 };

// Drives the environment editor by clicking its buttons and checks the outcome twice, in the
// globals it edits (scenarioEnvironment and zoneWeather) and in the texts it shows. The fixture
// saves those globals and the map bounds and puts them back after each test. A test calls mapOf
// before open, because the dialog shows zones that are already set up, and then finds buttons by
// their place in the tree. A click replaces the whole dialog, so a component found before it must
// be looked up again afterwards.
class EnvironmentEditorTest : public ModalDialogTest {
protected:
    void SetUp() override
    {
        ModalDialogTest::SetUp();
        savedEnvironment_ = scenarioEnvironment;
        for (int zone = 0; zone < 3; ++zone)
            savedZones_[zone] = zoneWeather[zone];
        savedColumn_ = mapMaxColumn;
        savedRow_ = mapMaxRow;
    }
    void TearDown() override
    {
        // Dialogs go first, since several tests end with the editor still open and it should not
        // stay up while the values it shows are put back.
        closeAllDialogs();
        scenarioEnvironment = savedEnvironment_;
        for (int zone = 0; zone < 3; ++zone)
            zoneWeather[zone] = savedZones_[zone];
        // The saved numbers are the highest column and row, not counts, which is also what
        // setMapBounds takes.
        setMapBounds(savedColumn_, savedRow_);
        ModalDialogTest::TearDown();
    }
    // A map of `rows` rows at scale `scale` in the northern climate area, its zones set up.
    static void mapOf(int rows, int scale, int climate = 0)
    {
        // Bounds are highest indices: 120 rows give a last row of 119, and the 30 columns run from
        // 0 to 29.
        setMapBounds(29, rows - 1);
        // Both boundaries start at 999, past the last row of the largest map used (599), so any
        // limit seen in a heading must come from setupWeatherZones.
        scenarioEnvironment = ScenarioEnvironment{scale, climate, 1, 5, 999, 999};
        setupWeatherZones();
    }
    static void open()
    {
        // The ASSERT below leaves only this helper when it fails; the test that called it goes on.
        openDialogByClass("EnvironmentEditor", DialogOpening::Push, 1);
        ASSERT_NE(dynamic_cast<EnvironmentEditor*>(dialogStack().back().get()), nullptr);
    }
    static WideTextButtonComponent* button(int index)
    {
        const std::vector<WideTextButtonComponent*> all = allInTopDialog<WideTextButtonComponent>();
        // Four scenario rows and three buttons for each of three zones make 13. With any other
        // count the enum's positions would point at the wrong buttons, so null is returned.
        return all.size() == 13 ? all[static_cast<std::size_t>(index)] : nullptr;
    }
    // The value shown beside a button.
    static std::string value(int index)
    {
        const WideTextButtonComponent* b = button(index);
        if (b == nullptr)
            return "(no button)";
        // Button and value are siblings in one row panel, the value being the second child, so it
        // is reached through the button's parent.
        const auto* row = dynamic_cast<const BaseStackPanel*>(b->parent);
        const auto* text = dynamic_cast<const TextComponent*>(row->children.at(1).get());
        return text != nullptr ? text->text : "(no text)";
    }
    static std::vector<std::string> zoneHeadings()
    {
        std::vector<std::string> headings;
        for (TextComponent* t : allInTopDialog<TextComponent>())
            if (t->text.rfind("Weather Zone", 0) == 0)
                headings.push_back(t->text);
        return headings;
    }
    // Clicks button `index`; the click builds a new dialog in place of the old one.
    static void click(int index)
    {
        // Kept for its address alone. The click may destroy this dialog, so the pointer must not
        // be followed afterwards.
        const BaseDialog* before = dialogStack().back().get();
        leftClick(*button(index));
        // A size of one shows that the new dialog took the old one's place and was not pushed on
        // top of it.
        ASSERT_EQ(dialogStack().size(), 1u);
        EXPECT_NE(dialogStack().back().get(), before);
    }

private:
    ScenarioEnvironment savedEnvironment_{};
    ZoneWeather savedZones_[3]{};
    int savedColumn_ = 0;
    int savedRow_ = 0;
};

TEST(EnvironmentCycles, MapScalesStepBySizeAndWrap_UnknownScalesStartAgain)
{
    // The numbers do not follow the order of size: 10 and 11 come between 6 and 7, so the cycle
    // runs 5, 6, 10, 11, 7, 8, 9 and back to 0. Numbers outside the list, such as 12 and -1, also
    // lead to 0.
    const int cases[][2] = {{0, 1}, {5, 6}, {6, 10}, {10, 11}, {11, 7}, {7, 8}, {8, 9}, {9, 0}, {12, 0}, {-1, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(nextMapScale(c[0]), c[1]) << c[0];
}

TEST_F(EnvironmentEditorTest, ZoneHeadingsOnSmallMiddlingAndLargeMaps)
{
    struct Case {
        int rows;
        int scale;
        int climate;
        std::vector<std::string> headings;
    };
    // Rows and scale together decide how many zones are used. With 120 rows in three zones, 120 /
    // 3 = 40 is the last row of zone 1; zones 1 and 2 take 41 rows each (0 to 40, 41 to 81) and
    // zone 3 the remaining 38. In two zones, 120 / 2 = 60 ends the first.
    const Case cases[] = {
        {30, 4, 0, {"Weather Zone 1 y=0 to y=29", "Weather Zone 2 (Not used)", "Weather Zone 3 (Not used)"}},
        {120, 4, 0, {"Weather Zone 1 y=0 to y=40", "Weather Zone 2 y=41 to y=81", "Weather Zone 3 y=82 to y=119"}},
        {120, 2, 0, {"Weather Zone 1 y=0 to y=60", "Weather Zone 2 y=61 to y=119", "Weather Zone 3 (Not used)"}},
        {600, 4, 1, {"Weather Zone 1 y=0 to y=200", "Weather Zone 2 y=201 to y=401", "Weather Zone 3 y=402 to y=599"}},
        {600, 9, 0, {"Weather Zone 1 y=0 to y=599", "Weather Zone 2 (Not used)", "Weather Zone 3 (Not used)"}},
        // The equatorial climate area has one zone however large the map.
        {600, 4, 2, {"Weather Zone 1 y=0 to y=599", "Weather Zone 2 (Not used)", "Weather Zone 3 (Not used)"}},
    };
    for (const Case& c : cases) {
        mapOf(c.rows, c.scale, c.climate);
        open();
        EXPECT_EQ(zoneHeadings(), c.headings) << c.rows << " rows, scale " << c.scale << ", climate " << c.climate;
        // The function counts zones from 0 while its text counts from 1; it must agree with what
        // the dialog shows.
        for (int zone = 0; zone < 3; ++zone)
            EXPECT_EQ(weatherZoneHeading(zone), c.headings[zone]);
        closeAllDialogs();
    }
}

TEST_F(EnvironmentEditorTest, ScaleAndClimateClicksSetTheZonesUpAgain)
{
    mapOf(120, 1);
    open();
    EXPECT_EQ(value(kScale), "5 kilometers per hex");
    EXPECT_EQ(zoneHeadings()[1], "Weather Zone 2 (Not used)");
    // Going from scale 1 to 2 splits the same 120 rows into two zones, so the click must have run
    // the zone setup and not only changed the caption.
    click(kScale);
    EXPECT_EQ(scenarioEnvironment.scale, 2);
    EXPECT_EQ(value(kScale), "10 kilometers per hex");
    EXPECT_EQ(zoneHeadings(), (std::vector<std::string>{"Weather Zone 1 y=0 to y=60", "Weather Zone 2 y=61 to y=119",
                                                         "Weather Zone 3 (Not used)"}));
    // Climate steps 0, 1, 2 and wraps to 0: two clicks reach the equatorial area with its single
    // zone, and a third brings back both zones of scale 2.
    click(kClimate);
    click(kClimate);
    EXPECT_EQ(scenarioEnvironment.zone, 2);
    EXPECT_EQ(value(kClimate), "equatorial climate area");
    EXPECT_EQ(zoneHeadings()[1], "Weather Zone 2 (Not used)");
    click(kClimate);
    EXPECT_EQ(scenarioEnvironment.zone, 0);
    EXPECT_EQ(zoneHeadings()[1], "Weather Zone 2 y=61 to y=119");
}

TEST_F(EnvironmentEditorTest, ScenarioValuesWrap_AndResetTheZonesWeather)
{
    mapOf(120, 4);
    // Set after mapOf, so the zones still hold weather from the earlier values. 4 and 7 are the
    // last entries of their lists, and one click on either wraps to 0.
    scenarioEnvironment.precipitation = 4;
    scenarioEnvironment.temperature = 7;
    open();
    EXPECT_EQ(value(kPrecipitation), "no precipitation");
    EXPECT_EQ(value(kTemperature), "hot");
    // A planted value: it can only be gone after the click if the zones were set up from the
    // scenario again.
    zoneWeather[1].visibility = 2;
    click(kPrecipitation);
    EXPECT_EQ(scenarioEnvironment.precipitation, 0);
    EXPECT_EQ(value(kPrecipitation), "heavy precipitation");
    // The zones start from the scenario's weather again.
    EXPECT_EQ(zoneWeather[1].precipitation, 0);
    EXPECT_EQ(zoneWeather[1].visibility, 0);
    // The temperature wraps from 7 to 0; the zone with index 2 lies two steps south and so gets 0
    // + 2 = 2.
    click(kTemperature);
    EXPECT_EQ(scenarioEnvironment.temperature, 0);
    EXPECT_EQ(value(kTemperature), "frozen 3");
    // The northern climate area grows warmer southward, a step a zone.
    EXPECT_EQ(zoneWeather[2].temperature, 2);
}

TEST_F(EnvironmentEditorTest, ZoneValuesWrapInTheirZoneOnly_TheBoundariesStay)
{
    mapOf(120, 4);
    // The order is precipitation, temperature, visibility, each at the end of its list, so the
    // first click on each button wraps.
    zoneWeather[1] = {4, 7, 2};
    open();
    EXPECT_EQ(value(kZone2), "no precipitation");
    EXPECT_EQ(value(kZone2 + 1), "hot");
    EXPECT_EQ(value(kZone2 + 2), "Overcast");
    // Unlike a scenario click, a zone click must not set the zones up again, or the values of the
    // other fields and zones would be lost. These copies show that the neighbours stay.
    const ScenarioEnvironment before = scenarioEnvironment;
    const ZoneWeather first = zoneWeather[0];
    const ZoneWeather third = zoneWeather[2];
    struct Case {
        int button;
        ZoneWeather after;
        const char* shown;
    };
    // The cases build on one another and cannot be reordered: {4,7,2} becomes {0,7,2}, {1,7,2},
    // {1,0,2}, {1,1,2}, {1,1,0} and finally {1,1,1}.
    const Case cases[] = {
        {kZone2, {0, 7, 2}, "heavy precipitation"}, {kZone2, {1, 7, 2}, "moderate precipitation"},
        {kZone2 + 1, {1, 0, 2}, "frozen 3"},         {kZone2 + 1, {1, 1, 2}, "frozen 2"},
        {kZone2 + 2, {1, 1, 0}, "Fair"},             {kZone2 + 2, {1, 1, 1}, "Hazy"},
    };
    for (const Case& c : cases) {
        click(c.button);
        EXPECT_EQ(zoneWeather[1].precipitation, c.after.precipitation) << c.shown;
        EXPECT_EQ(zoneWeather[1].temperature, c.after.temperature) << c.shown;
        EXPECT_EQ(zoneWeather[1].visibility, c.after.visibility) << c.shown;
        EXPECT_EQ(value(c.button), c.shown);
    }
    EXPECT_EQ(scenarioEnvironment.boundary1, before.boundary1);
    EXPECT_EQ(scenarioEnvironment.boundary2, before.boundary2);
    EXPECT_EQ(zoneWeather[0].precipitation, first.precipitation);
    EXPECT_EQ(zoneWeather[0].temperature, first.temperature);
    EXPECT_EQ(zoneWeather[2].visibility, third.visibility);
}

TEST_F(EnvironmentEditorTest, AnUnusedZoneHidesItsButtonsAndTheyDoNothing)
{
    mapOf(30, 4);
    // On 30 rows only the first zone is used. A click that took effect would step one of these
    // values, for example precipitation from 1 to 2.
    zoneWeather[2] = {1, 5, 0};
    open();
    for (int i = kZone3; i < kZone3 + 3; ++i) {
        WideTextButtonComponent* b = button(i);
        ASSERT_NE(b, nullptr);
        // Hidden buttons remain in the tree, which keeps the count at 13 and the positions of the
        // enum valid.
        EXPECT_FALSE(b->visible);
        EXPECT_FALSE(b->parent->children.at(1)->visible);
        // The plain leftClick is used because the click helper expects a new dialog, and none is
        // built for a hidden button.
        leftClick(*b);
    }
    EXPECT_EQ(zoneWeather[2].precipitation, 1);
    EXPECT_EQ(zoneWeather[2].temperature, 5);
    EXPECT_EQ(zoneWeather[2].visibility, 0);
    EXPECT_TRUE(button(kZone1)->visible);
}

TEST_F(EnvironmentEditorTest, ValuesOutsideTheirListsShowNothingAndStartTheListAgain)
{
    mapOf(120, 4);
    // The four scenario values lie outside their lists, below and above, while 41 and 82 are the
    // boundaries that 120 rows at this scale give anyway.
    scenarioEnvironment = ScenarioEnvironment{40, -2, 9, 99, 41, 82};
    zoneWeather[0] = {-1, 8, 3};
    open();
    for (const int b : {0, 1, 2, 3, 4, 5, 6})  // the scenario rows and the first zone
        EXPECT_EQ(value(b), "") << b;
    // The zone button is clicked before the scenario ones, whose clicks would reset this zone's
    // weather first. Visibility 3 is one past the end, and it goes to 0.
    click(kZone1 + 2);
    EXPECT_EQ(zoneWeather[0].visibility, 0);
    click(kScale);
    EXPECT_EQ(scenarioEnvironment.scale, 0);
    click(kClimate);
    EXPECT_EQ(scenarioEnvironment.zone, 0);
    click(kPrecipitation);
    EXPECT_EQ(scenarioEnvironment.precipitation, 0);
    click(kTemperature);
    EXPECT_EQ(scenarioEnvironment.temperature, 0);
}

TEST_F(EnvironmentEditorTest, TooltipsAndTheExitButton)
{
    mapOf(120, 4);
    open();
    EXPECT_EQ(button(kScale)->toolTipText, "Click here to set scenario hex scale.");
    EXPECT_EQ(button(kTemperature)->toolTipText, "Click here to set scenario starting temperature.");
    EXPECT_EQ(button(kZone3 + 2)->toolTipText, "Click here to change zone visibility.");
    EXPECT_EQ(button(kScale)->toolTipStatus, environmentSummaryText());
    // Key 0 stands for a click on the exit picture; the other two passes send the key itself.
    for (const int key : {0, platform::VK_ESCAPE, platform::VK_RETURN}) {
        // Each pass closes the dialog, so the second and third must open it again.
        if (dialogStack().empty())
            open();
        StandardLargeButtonComponent* exit = picture(0);
        ASSERT_NE(exit, nullptr);
        EXPECT_EQ(exit->toolTipText, "Click here to exit set environment.");
        if (key == 0)
            leftClick(*exit);
        else
            filterDialogMessage(platform::activeWindow(), platform::WM_KEYDOWN, static_cast<std::uintptr_t>(key), 0);
        EXPECT_TRUE(dialogStack().empty()) << key;
    }
}

}  // namespace
}  // namespace zarvonne::test
