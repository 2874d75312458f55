// The deployment editor on the map: stepping the interaction mode, the mode box's click area, the
// hover help, placing and removing units, the reentry point, toggling ownership and removing all
// units of a force.
#include "editor/deployment_editor.h"

#include <gtest/gtest.h>

#include "app/preferences.h"
#include "graphics/map_geometry.h"
#include "graphics/screen_layout.h"
#include "model/formation_table.h"
#include "base/game_host.h"
#include "model/hex_map.h"
#include "model/hex_stack_queries.h"
#include "model/play_state.h"
#include "model/player_prompts.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"

namespace {

using namespace zarvonne::test;

// Drives the deployment editor's map commands directly and checks the globals they change:
// interaction mode, selected unit, hex owners, map options and reentry points. Each test starts in
// the place-unit mode with a fresh scenario and no scripted answers. Clicks are simulated by
// setting the cursor position, and sounds, waits and status lines are read back from the headless
// host. TearDown puts the shared globals back, since they outlive the fixture.
class DeploymentEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        builder_.equipScenario();
        programState = kStateDeploymentEditor;
        interactionMode = kModePlaceUnit;
        // Several commands change the map options as a side effect, so they are saved here and
        // restored in TearDown.
        saved_ = mapOptions;
        scriptedPrompts() = ScriptedPrompts{};
    }
    void TearDown() override
    {
        mapOptions = saved_;
        interactionMode = kModePlaceUnit;
        selectedUnit = nullUnit;
        selectedFormation = nullptr;
        screenLayout.frameworkPanelsOn = 0;
        cursorPos = {};
        controlPanelLeft = 0;
        controlPanelTop = 0;
        plaqueOrigin = {};
    }
    ScenarioBuilder builder_;
    MapOptions saved_;
};

TEST_F(DeploymentEditorTest, ModesStepRoundBothWays)
{
    // SetUp left the mode at 0, so six steps reach 6 and the seventh wraps round to 0.
    for (int expected : {1, 2, 3, 4, 5, 6, 0}) {
        cycleInteractionMode(false);
        EXPECT_EQ(interactionMode, expected);
    }
    cycleInteractionMode(true);
    EXPECT_EQ(interactionMode, kModeToggleOwnership);
    // A mode out of range is not stepped from: going forward lands on the first mode, going back
    // on the last.
    interactionMode = 42;  // from a damaged state
    cycleInteractionMode(false);
    EXPECT_EQ(interactionMode, kModePlaceUnit);
    interactionMode = -3;
    cycleInteractionMode(true);
    EXPECT_EQ(interactionMode, kModeToggleOwnership);

    // The mode is the last one at this point, so the next step wraps to Place Unit, the name
    // expected in the status line.
    screenLayout.frameworkPanelsOn = 1;
    cycleInteractionMode(false);
    ASSERT_FALSE(headlessHost().statusLines[1].empty());
    EXPECT_EQ(headlessHost().statusLines[1].back(), "Current deployment mode: Place Unit.");
}

TEST_F(DeploymentEditorTest, TheModeBoxTakesClicksOnBothCornersAndNoFurther)
{
    // The box hangs below the panel's first two button rows, clear of the unit box above them.
    controlPanelLeft = 900;
    controlPanelTop = 8;
    plaqueOrigin = {0, 37};
    // The box is placed from the plaque's origin: 37 + 163 = 200. It covers y 274 to 307 and x 913
    // to 1073, with both edges included.
    const int top = 37 + 163;
    struct Case {
        int x, y;
        bool right;
        bool inside;
        int mode;
    };
    // The mode carries over from row to row. Two left clicks inside take it from 0 to 2, the
    // misses leave it at 2, and the right click steps it back to 1.
    const Case cases[] = {
        {913, top + 74, false, true, 1},   {1073, top + 107, false, true, 2}, {1074, top + 107, false, false, 2},
        {1073, top + 108, false, false, 2}, {912, top + 80, false, false, 2}, {1000, top + 90, true, true, 1},
        {920, controlPanelTop + 80, false, false, 1},  // the unit box's icon column
    };
    for (const Case& c : cases) {
        cursorPos = {c.x, c.y};
        EXPECT_EQ(clickInteractionModeButton(c.right), c.inside) << c.x << "," << c.y;
        EXPECT_EQ(interactionMode, c.mode) << c.x << "," << c.y;
    }
    // Three of the seven clicks hit the box, and only those make a sound and wait for the button's
    // release.
    EXPECT_EQ(headlessHost().sounds.size(), 3u);
    EXPECT_EQ(headlessHost().mouseReleaseWaits, 3);
}

TEST_F(DeploymentEditorTest, HoverHelpTellsWhatTheClicksDo)
{
    CUnitType* placed = builder_.addUnit(0, 4, 4);
    unitStatusWord(placed) = kStatusMobile;
    // Off the map and selected below, this is the unit the help offers to deploy.
    CUnitType* waiting = builder_.addUnitOffMap(0);
    builder_.inFormation(placed, 0).inFormation(waiting, 0);
    selectedUnit = waiting;
    selectedFormation = formationAt(0, 0);
    currentSide = 0;
    struct Case {
        int mode;
        int column, row;
        const char* text;
        DeploymentCursor cursor;
    };
    const std::string select = std::string("Left click to select: ") + std::string(unitName(placed)) + ".";
    const std::string deploy = std::string(" Right click to deploy: ") + std::string(unitName(waiting)) + ".";
    // The hex 6,6 is empty in each row. The first row's text is not used, because the place-unit
    // help includes a unit name and is put together in the loop.
    const Case cases[] = {
        {kModePlaceUnit, 6, 6, "", DeploymentCursor::placing},
        {kModeRemoveUnit, 6, 6, "Left click to change deployment mode.", DeploymentCursor::normal},
        {kModePlaceSupply, 6, 6, "Left click to change deployment mode. Right click to place supply point.",
         DeploymentCursor::placing},
        {kModePlaceObjective, 6, 6, "Left click to change deployment mode. Right click to place objective 1.",
         DeploymentCursor::placing},
        {kModeObjectiveValue, 6, 6, "Left click to change deployment mode.", DeploymentCursor::normal},
        {kModeToggleOwnership, 6, 6, "Left click to change deployment mode. Right click to change location ownership.",
         DeploymentCursor::action},
    };
    for (const Case& c : cases) {
        interactionMode = c.mode;
        // The function reports the cursor through this reference, so it starts from a known value
        // for each case.
        DeploymentCursor cursor = DeploymentCursor::normal;
        const std::string text = describeHexForDeployment(c.column, c.row, cursor);
        if (c.mode == kModePlaceUnit) {
            EXPECT_EQ(text, "Left click to change deployment mode." + deploy);
        } else {
            EXPECT_EQ(text, c.text) << c.mode;
        }
        EXPECT_EQ(cursor, c.cursor) << c.mode;
    }
    interactionMode = kModeRemoveUnit;
    DeploymentCursor cursor = DeploymentCursor::normal;
    // Over an occupied hex the left click selects the unit there, so that text replaces the one
    // about changing the mode.
    EXPECT_EQ(describeHexForDeployment(4, 4, cursor),
              select + " Right click to undeploy: " + std::string(unitName(placed)) + ".");
    EXPECT_EQ(cursor, DeploymentCursor::action);
}

TEST_F(DeploymentEditorTest, PlacingDeploysTheSelectedUnitAndSelectsTheNext)
{
    CUnitType* first = builder_.addUnitOffMap(0);
    CUnitType* second = builder_.addUnitOffMap(0);
    builder_.inFormation(first, 0).inFormation(second, 0);
    // Gives the map to the other force first, so that owner 0 after the placement proves the hex
    // changed hands.
    builder_.ownAll(1);
    selectedUnit = first;
    mapOptions.unitVisibility = 0;
    EXPECT_TRUE(placeSelectedUnit(3, 3));
    EXPECT_EQ(first->column, 3);
    EXPECT_EQ(unitStatus(first), kStatusMobile);
    EXPECT_EQ(hexOwner(3, 3), 0) << "the hex becomes the unit's force's";
    EXPECT_EQ(mapOptions.unitVisibility, 1) << "hidden units are shown";
    EXPECT_EQ(selectedUnit, second);

    // The same hex again: the second unit may stack on the first.
    EXPECT_TRUE(placeSelectedUnit(3, 3));
    EXPECT_EQ(second->column, 3);
    EXPECT_EQ(selectedUnit, second) << "the last undeployed unit stays selected";
    EXPECT_FALSE(placeSelectedUnit(5, 5)) << "a unit on the map is not placed again";
    EXPECT_EQ(second->column, 3);
}

TEST_F(DeploymentEditorTest, RemovingAUnitMakesItAnArrivalReadyToPlace)
{
    CUnitType* unit = builder_.addUnit(0, 4, 4);
    builder_.inFormation(unit, 0);
    EXPECT_TRUE(removeUnitAtHex(4, 4));
    EXPECT_FALSE(isUnitOnMap(unit));
    // The unit becomes an arrival and is selected, so a switch to the placing mode could put it
    // straight back.
    EXPECT_EQ(unitStatus(unit), kStatusArrivingOnTurn);
    EXPECT_EQ(selectedUnit, unit);
    // True does not mean that a unit was removed; an empty hex gives it as well.
    EXPECT_TRUE(removeUnitAtHex(6, 6)) << "an empty hex";
}

TEST_F(DeploymentEditorTest, TheReentryPointTogglesOnPlayableHexes)
{
    currentSide = 1;
    builder_.conditionFlags(2, 2, kHexNonPlayable);
    // The call returns true although the hex is refused, so the coordinates have to be checked. A
    // column of 999 means that no point is set.
    EXPECT_TRUE(placeReentryPoint(2, 2));
    EXPECT_EQ(forceVariables.reconstitutionPoint[1][0], 999);
    EXPECT_TRUE(placeReentryPoint(5, 6));
    EXPECT_EQ(forceVariables.reconstitutionPoint[1][0], 5);
    EXPECT_EQ(forceVariables.reconstitutionPoint[1][1], 6);
    // Choosing the hex that already holds the point clears it.
    EXPECT_TRUE(placeReentryPoint(5, 6));
    EXPECT_EQ(forceVariables.reconstitutionPoint[1][0], 999);
    EXPECT_EQ(forceVariables.reconstitutionPoint[0][0], 999) << "the other force's stays";
}

TEST_F(DeploymentEditorTest, ToggleOwnershipFlipsAnEmptyHexAndShowsPossession)
{
    mapOptions.possession = 0;
    toggleHexOwnership(6, 6);
    EXPECT_EQ(hexOwner(6, 6), 1) << "an empty force-1 hex becomes force 2's";
    EXPECT_EQ(mapOptions.possession, 1);
    toggleHexOwnership(6, 6);
    EXPECT_EQ(hexOwner(6, 6), 0);
    // The unit decides the owner here, so toggling twice leaves the hex with force 1 both times
    // instead of flipping it.
    builder_.addUnit(1, 7, 7);
    toggleHexOwnership(7, 7);
    EXPECT_EQ(hexOwner(7, 7), 1);
    toggleHexOwnership(7, 7);
    EXPECT_EQ(hexOwner(7, 7), 1) << "a hex with a unit goes to the unit's force";
    // Coordinates off the map must simply be tolerated; there is no result to check.
    toggleHexOwnership(-5, 800);
}

TEST_F(DeploymentEditorTest, RemoveAllUnitsClearsTheChosenForces)
{
    struct Case {
        int answer;
        bool firstCleared;
        bool secondCleared;
    };
    // Answers 1 and 2 clear one force each, 3 clears both and 4 leaves the units in place.
    for (const Case c : {Case{1, true, false}, Case{2, false, true}, Case{3, true, true}, Case{4, false, false}}) {
        ScenarioBuilder builder;
        builder.equipScenario();
        CUnitType* a = builder.addUnit(0, 3, 3);
        CUnitType* b = builder.addUnit(1, 8, 8);
        scriptedPrompts().answers = {c.answer};
        removeAllUnits();
        EXPECT_EQ(!isUnitOnMap(a), c.firstCleared) << c.answer;
        EXPECT_EQ(!isUnitOnMap(b), c.secondCleared) << c.answer;
        ASSERT_EQ(scriptedPrompts().asked.size(), 1u);
        EXPECT_EQ(scriptedPrompts().asked[0].buttons.size(), 4u);
        // Clears the recorded questions, so the next round again counts exactly one.
        scriptedPrompts() = ScriptedPrompts{};
    }
}

}  // namespace
