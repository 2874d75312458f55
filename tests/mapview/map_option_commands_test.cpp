// The map option commands: the step of each option, the unit visibility with the range rings,
// the icon modes past the user sets, the headquarters brought to the top, and the view button.
#include "mapview/map_option_commands.h"

#include "options/player_options.h"
#include "app/preferences.h"
#include "engine/unit_selection.h"
#include "model/hex_stacks.h"
#include "map_view_fixture.h"

namespace {

// Runs the map option commands on global options and checks the value each leaves behind. Where a
// redraw matters, the test scribbles over the map before the command and then looks for a sheet's
// picture at the centre of hex (3, 3). Values carry over from one step to the next within a case,
// so the expected lists describe whole cycles. The icon tests also write the shell file options,
// which are reset on tear-down before the base fixture cleans up.
class MapOptionCommandsTest : public MapViewTest {
protected:
    void TearDown() override
    {
        shellFileOptions = ShellFileOptions{};
        MapViewTest::TearDown();
    }

    // The map was drawn again since scribble().
    bool mapRedrawn() { return sheetAt(boxCentre(3, 3).x, boxCentre(3, 3).y) != "-"; }
};

}  // namespace

TEST_F(MapOptionCommandsTest, EachCommandStepsItsOptionAndRedrawsTheMap)
{
    // The option is held as a pointer to member, so one loop can serve commands that change
    // different fields. Not every cycle runs through 0, 1, 2: ports alternate between 1 and 2 and
    // go from 0 to 2, and weather alternates between 0 and 2.
    struct Case {
        const char* what;
        void (*command)();
        std::int32_t MapOptions::*option;
        int from;
        std::vector<int> steps;
    };
    const Case cases[] = {
        {"supply", cycleSupplyDisplay, &MapOptions::supply, 0, {1, 2, 0}},
        {"possession", cyclePossessionDisplay, &MapOptions::possession, 0, {1, 2, 0}},
        {"place names", cyclePlaceNames, &MapOptions::placeNames, 0, {1, 2, 0}},
        {"place names set elsewhere to 3", cyclePlaceNames, &MapOptions::placeNames, 3, {0}},
        {"grid", toggleLocationGrid, &MapOptions::grid, 0, {1, 0}},
        {"objectives", cycleObjectiveDisplay, &MapOptions::objectives, 0, {1, 2, 0, 1}},
        {"objectives from a stray value", cycleObjectiveDisplay, &MapOptions::objectives, 7, {1}},
        {"ports", togglePortMarkers, &MapOptions::ports, 1, {2, 1, 2}},
        {"ports from 0", togglePortMarkers, &MapOptions::ports, 0, {2}},
        {"airfields", toggleAirfieldMarkers, &MapOptions::airfields, 1, {2, 1}},
        {"weather", toggleWeatherDisplay, &MapOptions::weather, 0, {2, 0}},
        {"weather while a map picture is made", toggleWeatherDisplay, &MapOptions::weather, 1, {2}},
    };
    for (const Case& c : cases) {
        mapOptions.*c.option = c.from;
        for (const int expected : c.steps) {
            // Repeated before each step; otherwise the picture from the previous step's redraw
            // would satisfy the check even if this command drew nothing.
            scribble();
            c.command();
            EXPECT_EQ(mapOptions.*c.option, expected) << c.what;
            EXPECT_TRUE(mapRedrawn()) << c.what;
        }
    }
}

TEST_F(MapOptionCommandsTest, BusyNotice_OnlyForTheSlowRedraws)
{
    struct NoticeCountingHost : HeadlessHost {
        int notices = 0;
        void showBusyNotice() override { ++notices; }
    } host;
    setGameHost(&host);
    const auto noticesOf = [&host](void (*command)()) {
        // The count restarts for every command, so each expectation is about a single call.
        host.notices = 0;
        command();
        return host.notices;
    };
    EXPECT_EQ(noticesOf(cycleSupplyDisplay), 1);
    EXPECT_EQ(noticesOf(cyclePossessionDisplay), 1);
    EXPECT_EQ(noticesOf(toggleLocationGrid), 1);
    EXPECT_EQ(noticesOf(togglePortMarkers), 0);
    EXPECT_EQ(noticesOf(cycleObjectiveDisplay), 0);
    EXPECT_EQ(noticesOf(toggleWeatherDisplay), 0);
    // The host is a local object, so the global pointer to it must be dropped before the test
    // returns.
    setGameHost(nullptr);
}

TEST_F(MapOptionCommandsTest, UnitVisibility_StepsTogetherWithTheRangeRings)
{
    // Forward runs 1/0, 1/1, 1/2, 0/0 and back to 1/0, so units are hidden only after the last
    // ring mode; backward is the reverse. Showing units again by stepping forward restarts the
    // rings at 0, even from 0/2. The toggle leaves the rings alone, and a stray visibility of 5
    // becomes 1.
    struct Case {
        VisibilityStep step;
        int visible, rings;          // before
        int nowVisible, nowRings;    // after
    };
    const Case cases[] = {
        {VisibilityStep::forward, 1, 0, 1, 1},  {VisibilityStep::forward, 1, 1, 1, 2},
        {VisibilityStep::forward, 1, 2, 0, 0},  {VisibilityStep::forward, 0, 2, 1, 0},
        {VisibilityStep::backward, 1, 2, 1, 1}, {VisibilityStep::backward, 1, 1, 1, 0},
        {VisibilityStep::backward, 1, 0, 0, 0}, {VisibilityStep::backward, 0, 0, 1, 2},
        {VisibilityStep::toggle, 1, 2, 0, 2},   {VisibilityStep::toggle, 0, 1, 1, 1},
        {VisibilityStep::toggle, 5, 0, 1, 0},
    };
    for (const Case& c : cases) {
        mapOptions.unitVisibility = c.visible;
        mapView.rangeRingMode = c.rings;
        cycleUnitVisibility(c.step);
        EXPECT_EQ(mapOptions.unitVisibility, c.nowVisible) << c.visible << "/" << c.rings;
        EXPECT_EQ(mapView.rangeRingMode, c.nowRings) << c.visible << "/" << c.rings;
    }
}

TEST_F(MapOptionCommandsTest, IconMode_PassesOverUserSetsThatRepeatTheFirst)
{
    // The eight numbers are four sets of two, and modes 1 to 4 stand for those sets. A mode is
    // passed over when both numbers equal the first set's: with 1, 4, 2, 2, 1, 4, 3, 3 mode 3 is
    // skipped, while 1, 4 against 1, 5 still counts as different.
    struct Case {
        const char* what;
        std::array<int, 8> pairs;
        bool sixth;
        std::vector<int> steps;  // from mode 1
    };
    const Case cases[] = {
        {"all sets differ", {1, 2, 3, 4, 5, 6, 7, 8}, false, {2, 3, 4, 5, 1}},
        {"all sets differ, the sixth allowed", {1, 2, 3, 4, 5, 6, 7, 8}, true, {2, 3, 4, 5, 6, 1}},
        {"all four sets equal", {1, 4, 1, 4, 1, 4, 1, 4}, true, {5, 6, 1}},
        {"all four sets equal, no sixth", {1, 4, 1, 4, 1, 4, 1, 4}, false, {5, 1}},
        {"set 3 repeats set 1", {1, 4, 2, 2, 1, 4, 3, 3}, false, {2, 4, 5, 1}},
        {"only the first value equal", {1, 4, 1, 5, 1, 6, 1, 7}, false, {2, 3, 4, 5, 1}},
    };
    for (const Case& c : cases) {
        std::copy(c.pairs.begin(), c.pairs.end(), shellFileOptions.userIcons);
        shellFileOptions.userIcon5 = c.sixth;
        mapOptions.unitIconKind = 1;
        for (const int expected : c.steps) {
            cycleUnitIconMode();
            EXPECT_EQ(mapOptions.unitIconKind, expected) << c.what;
        }
    }
    // A mode outside the known range starts the cycle again at 1.
    EXPECT_EQ(nextUnitIconMode(9), 1);
}

TEST_F(MapOptionCommandsTest, IconMode_InThe3dViewsOnlyTheBasesStep)
{
    useView(2);
    mapOptions.unitIconKind = 3;
    mapOptions.bases3d = 1;
    // The bases alternate between 2 and 1 here, and the icon kind set to 3 beforehand has to
    // survive each step.
    for (const int expected : {2, 1, 2}) {
        cycleUnitIconMode();
        EXPECT_EQ(mapOptions.bases3d, expected);
        EXPECT_EQ(mapOptions.unitIconKind, 3);
    }
}

TEST_F(MapOptionCommandsTest, HeadquartersToTop_TheSelectionFollowsTheHeadOfItsStack)
{
    builder->equipScenario();
    CUnitType* infantry = builder->addUnit(0, 4, 4, 10);
    CUnitType* hq = builder->addUnit(0, 4, 4, 0);
    CUnitType* gun = builder->addUnit(0, 4, 4, 16);
    CUnitType* enemyHq = builder->addUnit(1, 6, 4, 0);
    CUnitType* enemyInfantry = builder->addUnit(1, 6, 4, 10);
    currentSide = 0;
    // The selected unit is neither the headquarters nor the gun, so the selection has to move with
    // each command to match the new head of the stack.
    selectUnit(infantry);
    bringHeadquartersToTop();
    // The head is looked up from another unit of the stack, which checks the order of the stack
    // itself and not just the selection.
    EXPECT_EQ(findStackHead(gun), hq);
    EXPECT_EQ(selectedUnit, hq);
    bringBombardmentUnitsToTop();
    EXPECT_EQ(findStackHead(infantry), gun);
    EXPECT_EQ(selectedUnit, gun);
    // The other side's stacks stay as they are.
    currentSide = 1;
    EXPECT_EQ(findStackHead(enemyInfantry), enemyHq);
    currentSide = 0;
}

TEST_F(MapOptionCommandsTest, ViewButton_LargeAndSmallOfAKind_CtrlBetween2dAnd3d)
{
    // Without Ctrl, 0 and 1 swap, as do 2 and 3, and the views from 4 up go to 1. With Ctrl the
    // size is not kept: view 3 goes to 0, not 1, and view 5 goes to 2.
    struct Case {
        int from;
        bool ctrl;
        int to;
    };
    const Case cases[] = {
        {0, false, 1}, {1, false, 0}, {2, false, 3}, {3, false, 2}, {4, false, 1}, {5, false, 1},
        {6, false, 1}, {0, true, 2},  {3, true, 0},  {5, true, 2},
    };
    for (const Case& c : cases) {
        useView(c.from);
        stepMapViewMode(c.ctrl);
        EXPECT_EQ(currentViewMode, c.to) << c.from << (c.ctrl ? " with Ctrl" : "");
    }
}
