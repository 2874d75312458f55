// The " MAP " group of the button bar: every place of the grid, each option button by the option's
// value and its click, the battle-marker cycle, raising headquarters, the Y-zoom and the map view
// size.
#include "panels/button_bar_map_group.h"

#include "panels/button_bar_fixture.h"

#include "model/hex_map.h"
#include "model/hex_stacks.h"

#include <gtest/gtest.h>

namespace zarvonne::test {
namespace {

// Drives group 1 of the button bar from outside: a test sets global option and view state, has the
// grid built, reads pictures and texts off the buttons, clicks one and compares the globals
// afterwards. The buttons take their look from that state at build time, so a test that changes it
// by hand rebuilds before it looks. Whether a click replaced the grid is told by button identity:
// an expired weak pointer means a new grid, an equal shared pointer the old one. ButtonBarTest
// resets the map options and modes around each test, while programState is put back by the test
// that changes it.
class MapGroupTest : public ButtonBarTest {
protected:
    // The bar is opened first and then rebuilt on group 1, so options set before this call already
    // show in the grid. The result is null when no bar opened, hence the ASSERT_NE after each
    // call.
    std::shared_ptr<MapPanelButtons> openMapGroup() { return openBarOnGroup(1); }
};

TEST_F(MapGroupTest, EveryPlaceShowsItsPictureAndTexts)
{
    // Weather must be 2 and grid 1 for the expected pictures 1406 and 906; the remaining options
    // keep their MapOptions defaults, so a changed default shows up here too.
    mapOptions.weather = 2;
    mapOptions.grid = 1;
    std::shared_ptr<MapPanelButtons> bar = openMapGroup();
    ASSERT_NE(bar, nullptr);
    // The outer index is the grid column and the strings run top down, joined as describe() does
    // it. The Y-zoom entries end in a bar and a space because their status text is empty.
    const std::vector<std::string> columns[4] = {
        {"1007 | Click here to change the supply view option. | Current supply view option: sources.",
         "1304 | Click here to change airfield visibility. | Airfields are currently not floating.",
         "906 | Click here to change the map grid view option. | Grid overlay is visible.",
         "311 | Click here to decrease the Y-Zoom level. | "},
        {"1406 | Click here to change weather visibility. | Weather is currently visible.",
         "1407 | Click here to change port visibility. | Ports are currently not floating.",
         "904 | Click here to change the place name view option. | Place names are visible.",
         "310 | Click here to increase the Y-Zoom level. | "},
        {"1306 | Click here to change objective visibility. | Objectives are currently not floating.",
         "1308 | Click here to reveal HQ units. | This is the reveal HQ units button.",
         "1005 | Click here to change the possession view option. | Current possession view option: borders.",
         "1303 | Click here to decrease the mapview size. | The current mapview is large 2d mode."},
        {"512 | Click here to end your turn. | Current force : Blue.",
         "4 | Can not undo previous action. | This is the undo button.",
         "1712 | Click here to change Battle visibility. | All three Battle types are currently (not visible).",
         "1302 | Click here to increase the mapview size. | The current mapview is large 2d mode."},
    };
    // Whole columns are compared, so a missing, extra or swapped button fails as well as a wrong
    // text.
    for (int column = 0; column < 4; ++column)
        EXPECT_EQ(describeColumn(*bar, column), columns[column]) << "column " << column;
}

// Each option button by every value of its option: the picture and state word, or no button (the
// column then closes up); a click steps the option and the grid shows the new value.
TEST_F(MapGroupTest, OptionButtonsShowEveryValueAndStepOnAClick)
{
    // The pointer to member lets one loop set and read back whichever option a row is about. The
    // place k counts from the top of a full column.
    struct Case {
        std::int32_t MapOptions::*option;
        int column;
        int k;
        int value;
        int image;  // 0: no button for this value
        const char* status;
        int after;  // the option after a click
    };
    // The rows follow each option round its cycle: supply goes 0, 1, 2, 0, while weather swaps 0
    // and 2, and airfields and ports swap 1 and 2. Objectives look the same at 0 and 1 but step to
    // 1 and 2. In rows with image 0 the status and after fields are not read.
    const Case cases[] = {
        {&MapOptions::supply, 0, 0, 0, 1009, "Current supply view option: invisible.", 1},
        {&MapOptions::supply, 0, 0, 1, 1007, "Current supply view option: sources.", 2},
        {&MapOptions::supply, 0, 0, 2, 1008, "Current supply view option: trace.", 0},
        {&MapOptions::supply, 0, 0, 3, 0, nullptr, 0},
        {&MapOptions::weather, 1, 0, 0, 1405, "Weather is currently invisible.", 2},
        {&MapOptions::weather, 1, 0, 2, 1406, "Weather is currently visible.", 0},
        {&MapOptions::weather, 1, 0, 1, 0, nullptr, 0},
        {&MapOptions::objectives, 2, 0, 0, 1306, "Objectives are currently not floating.", 1},
        {&MapOptions::objectives, 2, 0, 1, 1306, "Objectives are currently not floating.", 2},
        {&MapOptions::objectives, 2, 0, 2, 1307, "Objectives are currently floating.", 0},
        {&MapOptions::objectives, 2, 0, -1, 0, nullptr, 0},
        {&MapOptions::objectives, 2, 0, 3, 0, nullptr, 0},
        {&MapOptions::airfields, 0, 1, 1, 1304, "Airfields are currently not floating.", 2},
        {&MapOptions::airfields, 0, 1, 2, 1305, "Airfields are currently floating.", 1},
        {&MapOptions::airfields, 0, 1, 0, 0, nullptr, 0},
        {&MapOptions::ports, 1, 1, 1, 1407, "Ports are currently not floating.", 2},
        {&MapOptions::ports, 1, 1, 2, 1408, "Ports are currently floating.", 1},
        {&MapOptions::ports, 1, 1, 0, 0, nullptr, 0},
        {&MapOptions::grid, 0, 2, 0, 907, "Grid overlay is invisible.", 1},
        {&MapOptions::grid, 0, 2, 1, 906, "Grid overlay is visible.", 0},
        {&MapOptions::grid, 0, 2, 2, 0, nullptr, 0},
        {&MapOptions::placeNames, 1, 2, 0, 909, "Place names are invisible.", 1},
        {&MapOptions::placeNames, 1, 2, 1, 904, "Place names are visible.", 2},
        {&MapOptions::placeNames, 1, 2, 2, 908, "Place names are floating.", 0},
        {&MapOptions::placeNames, 1, 2, 3, 0, nullptr, 0},
        {&MapOptions::possession, 2, 2, 0, 1006, "Current possession view option: invisible.", 1},
        {&MapOptions::possession, 2, 2, 1, 1004, "Current possession view option: visible.", 2},
        {&MapOptions::possession, 2, 2, 2, 1005, "Current possession view option: borders.", 0},
        {&MapOptions::possession, 2, 2, 7, 0, nullptr, 0},
    };
    std::shared_ptr<MapPanelButtons> bar = openMapGroup();
    ASSERT_NE(bar, nullptr);
    for (const Case& c : cases) {
        // Every row starts from the defaults, so the value left by the previous click cannot reach
        // the next case.
        mapOptions = MapOptions{};
        mapOptions.weather = 2;  // every column full unless the case empties a place
        mapOptions.grid = 1;
        // Set after the two lines above so that a row about weather or grid overrides them; the
        // other way round, weather 0 would be tested as 2.
        mapOptions.*c.option = c.value;
        rebuild(*bar);
        auto column = columnButtons(*bar, c.column);
        const std::string label = "column " + std::to_string(c.column) + " value " + std::to_string(c.value);
        // One of the four places is empty, so three buttons remain. Leaving the loop body here
        // also keeps the null status out of the text comparison.
        if (c.image == 0) {
            EXPECT_EQ(column.size(), 3u) << label;
            continue;
        }
        // This has to stop the test on failure, because the indexing below relies on a full column
        // for k to mean the intended button.
        ASSERT_EQ(column.size(), 4u) << label;
        EXPECT_EQ(column[c.k]->imageIndex, c.image) << label;
        EXPECT_EQ(column[c.k]->toolTipStatus, c.status) << label;
        // The weak pointer watches the button without keeping it alive, while the vector still
        // owns it during its own click.
        const std::weak_ptr<StandardLargeButtonComponent> clicked = column[c.k];
        click(*bar, *column[c.k]);
        // Drops the test's own references; otherwise the old button would outlive its grid and the
        // expiry check below would fail.
        column.clear();
        EXPECT_EQ(mapOptions.*c.option, c.after) << label;
        EXPECT_TRUE(clicked.expired()) << label << ": the grid shows the new value";
    }
}

// A place without a button leaves no gap, so positions in a column are not fixed: with ports at 0,
// place names moves from place 2 to 1 and the Y-zoom from 3 to 2.
TEST_F(MapGroupTest, WithoutAPortButtonTheSecondColumnClosesUp)
{
    mapOptions.weather = 2;
    mapOptions.ports = 0;
    std::shared_ptr<MapPanelButtons> bar = openMapGroup();
    ASSERT_NE(bar, nullptr);
    std::vector<int> images;
    for (const auto& b : columnButtons(*bar, 1))
        images.push_back(b->imageIndex);
    EXPECT_EQ(images, (std::vector<int>{1406, 904, 310}));
}

// The rounds form one chain, each starting from what the previous click left, so the order of the
// rows matters.
TEST_F(MapGroupTest, BattleMarkerButtonStepsThroughTheFiveCombinations)
{
    std::shared_ptr<MapPanelButtons> bar = openMapGroup();
    ASSERT_NE(bar, nullptr);
    struct Step {
        int image;
        const char* tooltip;
        const char* status;
        int planned;  // the options after the click
        int results;
        int stamps;
    };
    const char* battles = "Click here to change Battle visibility.";
    // Planned, results and stamps go from 0,0,0 to 2,0,0, then 0,2,0, then 0,0,2, then 2,2,2 and
    // back to 0,0,0. The sixth row repeats the first to show that the cycle closes.
    const Step steps[] = {
        {1712, battles, "All three Battle types are currently (not visible).", 2, 0, 0},
        {1711, battles, "Planned Battles are currently floating.", 0, 2, 0},
        {1711, battles, "Battle Results are currently floating.", 0, 0, 2},
        {1711, "Click here to change BTS visibility.", "Battlefield Time Stamps are currently floating.", 2, 2, 2},
        {1711, battles, "All three Battle types are currently floating.", 0, 0, 0},
        {1712, battles, "All three Battle types are currently (not visible).", 2, 0, 0},
    };
    for (const Step& s : steps) {
        // Looked up again each round to read the texts that follow the last click; the shared
        // pointer also keeps the button alive through its own click.
        const auto button = buttonAt(*bar, 3, 2);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(describe(*button), std::to_string(s.image) + " | " + s.tooltip + " | " + s.status);
        click(*bar, *button);
        EXPECT_EQ(mapOptions.plannedBattles, s.planned) << s.status;
        EXPECT_EQ(mapOptions.battleResults, s.results) << s.status;
        EXPECT_EQ(mapOptions.battleTimeStamps, s.stamps) << s.status;
    }
}

// A build derives battleMarkerMode from the three options when they form one of the five known
// combinations and otherwise leaves the mode as it was.
TEST_F(MapGroupTest, ModeFollowsTheOptionsAtEachBuildOnlyForItsFiveCombinations)
{
    struct Case {
        int planned;
        int results;
        int stamps;
        int before;
        int after;
    };
    // The first five rows start from a mode other than the expected one, so the build must really
    // set it: 2,0,0 turns 0 into 1. The last four match no combination, such as 2,0,2 or a planned
    // value of 1, and must keep the mode they began with.
    const Case cases[] = {
        {0, 0, 0, 3, 0}, {2, 0, 0, 0, 1}, {0, 2, 0, 0, 2}, {0, 0, 2, 0, 3}, {2, 2, 2, 0, 4},
        {2, 0, 2, 1, 1}, {2, 2, 0, 3, 3}, {1, 0, 0, 2, 2}, {0, 2, 2, 4, 4},
    };
    std::shared_ptr<MapPanelButtons> bar = openMapGroup();
    ASSERT_NE(bar, nullptr);
    for (const Case& c : cases) {
        battleMarkerMode = c.before;
        mapOptions.plannedBattles = c.planned;
        mapOptions.battleResults = c.results;
        mapOptions.battleTimeStamps = c.stamps;
        bar->buildPanels();
        EXPECT_EQ(battleMarkerMode, c.after) << c.planned << c.results << c.stamps;
    }
    // A mode the options left alone still names itself on the button.
    battleMarkerMode = 1;
    // 2,0,2 is none of the five combinations, so the build keeps mode 1 and the button speaks of
    // planned battles although the time stamps are set too.
    mapOptions.plannedBattles = 2;
    mapOptions.battleTimeStamps = 2;
    mapOptions.battleResults = 0;
    bar->buildPanels();
    EXPECT_EQ(buttonAt(*bar, 3, 2)->toolTipStatus, "Planned Battles are currently floating.");
    // The options still match no combination, so the rebuild does not replace the 9 with a valid
    // mode.
    battleMarkerMode = 9;
    rebuild(*bar);
    EXPECT_EQ(columnButtons(*bar, 3).size(), 3u) << "a mode outside 0..4 builds no button";
}

TEST_F(MapGroupTest, RevealHqRaisesHeadquartersThenCombatUnitsWithoutARebuild)
{
    CUnitType* combat = builder->addUnit(0, 4, 4);
    CUnitType* hq = builder->addUnit(0, 4, 4, 0);
    // Reads the head of the hex's unit list afresh at each call, so it follows the reordering done
    // by the clicks.
    const auto top = [] { return unitAt(hexUnitHead[hexIndex(4, 4)]); };
    // The combat unit has to start on top, or the first click would prove nothing.
    ASSERT_EQ(top(), combat);
    std::shared_ptr<MapPanelButtons> bar = openMapGroup();
    ASSERT_NE(bar, nullptr);
    // Holding this pointer rules out a new button at the same address, so the equality check below
    // really means the same grid.
    const auto button = buttonAt(*bar, 2, 1);
    click(*bar, *button);
    EXPECT_EQ(top(), hq);
    EXPECT_TRUE(hqUnitsRevealed);
    EXPECT_EQ(buttonAt(*bar, 2, 1), button) << "the grid stays";
    click(*bar, *button);
    EXPECT_EQ(top(), combat);
    EXPECT_FALSE(hqUnitsRevealed);
    EXPECT_EQ(describe(*button), "1308 | Click here to reveal HQ units. | This is the reveal HQ units button.");
}

TEST_F(MapGroupTest, YZoomStepsByATenthWithinItsRangeAndRebuildsAtTheEnds)
{
    std::shared_ptr<MapPanelButtons> bar = openMapGroup();
    ASSERT_NE(bar, nullptr);
    struct Case {
        float zoom;
        bool increase;
        float after;
    };
    // Steps past an end are cut to it: 1.01 less 0.1 would be 0.91 and becomes 1.0, and 1.95 plus
    // 0.1 would be 2.05 and becomes 2.0.
    const Case cases[] = {
        {1.0F, false, 1.0F}, {1.5F, false, 1.4F}, {1.01F, false, 1.0F},
        {1.0F, true, 1.1F},  {1.95F, true, 2.0F}, {2.0F, true, 2.0F},
    };
    for (const Case& c : cases) {
        setZoomFactor(c.zoom);
        rebuild(*bar);
        const std::weak_ptr<StandardLargeButtonComponent> button = buttonAt(*bar, c.increase ? 1 : 0, 3);
        // The pointer from lock() lives until the end of this statement, which covers the click
        // and then leaves the grid as the owner to be tested for expiry.
        click(*bar, *button.lock());
        // A tolerance is needed because tenths have no exact float value.
        EXPECT_NEAR(mapZoom, c.after, 1e-4) << c.zoom << (c.increase ? " up" : " down");
        EXPECT_TRUE(button.expired()) << "rebuilt even when the zoom stays";
    }
}

TEST_F(MapGroupTest, MapViewSizeButtonsFollowTheViewOfTheLastBuild)
{
    struct Case {
        int mode;
        const char* status;
        int smaller;  // -1: the button ignores clicks
        int larger;
    };
    // From large to small the 2d modes run 5, 0, 1, 4, 6 and the 3d modes 2, 3. Past an end the
    // target is -1, except that mode 5 names itself as its larger view, so that button still takes
    // clicks but the mode stays.
    const Case cases[] = {
        {5, "The current mapview is huge 2d mode.", 0, 5},
        {0, "The current mapview is large 2d mode.", 1, 5},
        {1, "The current mapview is small 2d mode.", 4, 0},
        {4, "", 6, 1},
        {6, "", -1, 4},
        {2, "The current mapview is large 3d mode.", 3, -1},
        {3, "The current mapview is small 3d mode.", -1, 2},
    };
    // Outside play: in play a view switch also rebuilds the whole panel set around the bar.
    programState = kStateMapEditor;
    std::shared_ptr<MapPanelButtons> bar = openMapGroup();
    ASSERT_NE(bar, nullptr);
    for (const Case& c : cases) {
        for (bool larger : {false, true}) {
            // Set again for each direction, because the click on the smaller button has already
            // moved the mode on.
            currentViewMode = c.mode;
            rebuild(*bar);
            const auto button = buttonAt(*bar, larger ? 3 : 2, 3);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->imageIndex, larger ? 1302 : 1303);
            EXPECT_EQ(button->toolTipStatus, c.status) << "mode " << c.mode;
            const int target = larger ? c.larger : c.smaller;
            EXPECT_EQ(static_cast<bool>(button->clickAction), target >= 0) << "mode " << c.mode << " larger " << larger;
            const MapViewSizeStep step = mapViewSizeStep(c.mode);
            EXPECT_EQ(larger ? step.larger : step.smaller, target);
            click(*bar, *button);
            // With a target of -1 the button has no click action, so the click must leave the mode
            // alone.
            EXPECT_EQ(currentViewMode, target >= 0 ? target : c.mode) << "mode " << c.mode << " larger " << larger;
        }
    }
    // Modes outside the table have no step in either direction and give -1 rather than a
    // neighbour.
    EXPECT_EQ(mapViewSizeStep(7).smaller, -1);
    EXPECT_EQ(mapViewSizeStep(-1).larger, -1);
    // The TearDown of ButtonBarTest does not assign programState, so the test returns it to play
    // itself.
    programState = kStatePlay;
}

}  // namespace
}  // namespace zarvonne::test
