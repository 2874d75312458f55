// The selection after a unit of the side to move was lost, and the end of the game when the side
// has no unit left on the map.
#include "engine/unit_selection.h"

#include <gtest/gtest.h>

#include "engine/turn_state.h"
#include "model/game_host.h"
#include "model/hex_stacks.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"

namespace {

using zarvonne::test::ScenarioBuilder;

TEST(SelectNextUnitOrEndGame, SelectsTheFirstUnitLeftOnTheMap)
{
    ScenarioBuilder builder;
    CUnitType* lost = builder.addUnit(0, 3, 3);
    CUnitType* left = builder.addUnit(0, 6, 6);
    builder.inFormation(lost, 0).inFormation(left, 2).inFormation(builder.addUnit(1, 9, 9), 0);
    ScenarioBuilder::giveSlots(lost, {});
    selectNextUnitOrEndGame();
    EXPECT_EQ(selectedUnit, left);
    EXPECT_EQ(scenarioVariables.scenarioIsOver, 0);
    EXPECT_TRUE(headlessHost().notices.empty());
    EXPECT_TRUE(headlessHost().postedMessages.empty());
}

TEST(SelectNextUnitOrEndGame, ASideWithoutUnitsEndsTheGameOnce)
{
    ScenarioBuilder builder;
    CUnitType* last = builder.addUnit(0, 3, 3);
    builder.inFormation(last, 0).inFormation(builder.addUnit(1, 9, 9), 0);
    CUnitType* offMap = builder.addUnitOffMap(0);
    builder.inFormation(offMap, 1);
    ScenarioBuilder::giveSlots(last, {});
    undoAvailable = 1;
    selectNextUnitOrEndGame();
    EXPECT_EQ(selectedUnit, nullUnit);
    EXPECT_EQ(scenarioVariables.scenarioIsOver, 1);
    EXPECT_EQ(undoAvailable, 0);
    ASSERT_EQ(headlessHost().notices.size(), 1u);
    EXPECT_EQ(headlessHost().notices[0].title, "End Scenario");
    EXPECT_EQ(headlessHost().notices[0].text, "No friendly|units are on|the map.");
    ASSERT_EQ(headlessHost().postedMessages.size(), 1u);
    EXPECT_EQ(headlessHost().postedMessages[0], GameMessage::GameOver);

    // Once over, a further loss tells nobody again.
    selectNextUnitOrEndGame();
    EXPECT_EQ(headlessHost().notices.size(), 1u);
    EXPECT_EQ(headlessHost().postedMessages.size(), 1u);
}

TEST(SelectNextUnitOrEndGame, OutsidePlayNothingEnds)
{
    ScenarioBuilder builder;
    programState = kStateDeploymentEditor;
    selectNextUnitOrEndGame();
    EXPECT_EQ(scenarioVariables.scenarioIsOver, 0);
    EXPECT_TRUE(headlessHost().postedMessages.empty());
    programState = kStatePlay;
}

}  // namespace
