// The selection after a unit of the side to move was lost, and the end of the game when the side
// has no unit left on the map.
#include "engine/unit_selection.h"

#include <gtest/gtest.h>

#include "engine/opponent_hooks.h"
#include "engine/turn_state.h"
#include "model/formation_table.h"
#include "model/play_state.h"
#include "base/game_host.h"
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
    // The remaining unit sits in formation 2 with formation 1 left empty, so the search has to go
    // on past a formation without units. The unit of force 1 must not be chosen.
    builder.inFormation(lost, 0).inFormation(left, 2).inFormation(builder.addUnit(1, 9, 9), 0);
    // Empty slots make the unit lost, though it is still listed in its formation and keeps its map
    // position.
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
    // A unit waiting off the map does not keep its side in the game, even though it belongs to a
    // formation.
    CUnitType* offMap = builder.addUnitOffMap(0);
    builder.inFormation(offMap, 1);
    ScenarioBuilder::giveSlots(last, {});
    // Set beforehand so that the clearing at the end of the game can be seen.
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
    // The host keeps collecting notices, so a count still at 1 shows that the second call added
    // none.
    EXPECT_EQ(headlessHost().notices.size(), 1u);
    EXPECT_EQ(headlessHost().postedMessages.size(), 1u);
}

// The builder has no units at all, which would end the game in play; only the program state
// prevents it here.
TEST(SelectNextUnitOrEndGame, OutsidePlayNothingEnds)
{
    ScenarioBuilder builder;
    programState = kStateDeploymentEditor;
    selectNextUnitOrEndGame();
    EXPECT_EQ(scenarioVariables.scenarioIsOver, 0);
    EXPECT_TRUE(headlessHost().postedMessages.empty());
    // The program state is global and would otherwise carry over into later tests.
    programState = kStatePlay;
}

// Both units of force 1 share hex 5,5. Selecting one makes it the hex's occupant with the other
// next behind it, so selection reorders the stack as well as setting side, formation and unit.
TEST(SelectUnit, ASecondForceUnitSwitchesTheSideAndGoesOnTopOfItsStack)
{
    ScenarioBuilder builder;
    CUnitType* own = builder.addUnit(0, 2, 2);
    CUnitType* under = builder.addUnit(1, 5, 5);
    CUnitType* below = builder.addUnit(1, 5, 5);
    builder.inFormation(own, 0).inFormation(under, 3).inFormation(below, 3);
    selectUnit(own, false, false);
    EXPECT_EQ(currentSide, 0);
    selectUnit(below, false, false);
    EXPECT_EQ(selectedUnit, below);
    EXPECT_EQ(currentSide, 1);
    EXPECT_EQ(selectedFormation, formationAt(1, 3));
    EXPECT_EQ(hexOccupant(makeHexStackRef(5, 5)), below);
    EXPECT_EQ(getNextUnitInHex(below), under);

    // A unit without equipment or outside the table is ignored.
    ScenarioBuilder::giveSlots(own, {});
    selectUnit(own, true, true);
    selectUnit(nullUnit, true, true);
    // Neither ignored call may clear or move the selection, so the unit chosen earlier remains.
    EXPECT_EQ(selectedUnit, below);
}

TEST(SelectUnit, AHelicopterLiftedUnitLeftBehindLandsOnlyWhenAsked)
{
    ScenarioBuilder builder;
    CUnitType* lifted = builder.addUnit(0, 2, 2);
    CUnitType* other = builder.addUnit(0, 6, 6);
    for (const bool landLifted : {false, true}) {
        // Set again in each pass, because the landing changes the status.
        lifted->status = kStatusHelicopterLifted;
        selectUnit(lifted, false, false);
        selectUnit(other, false, landLifted);
        EXPECT_EQ(unitStatus(lifted) != kStatusHelicopterLifted, landLifted);
    }
}

// The formations list c, a, then b. Each unit links to the one before it and the first closes the
// ring to the last: a to c, b to a, c to b. The returned index is that of the last unit, b.
TEST(LinkUnitCycle, UnlinkedUnitsOfLiveFormationsFormARingInFormationOrder)
{
    ScenarioBuilder builder;
    CUnitType* a = builder.addUnit(0, 1, 1);
    CUnitType* b = builder.addUnit(0, 2, 2);
    CUnitType* c = builder.addUnit(0, 3, 3);
    CUnitType* linked = builder.addUnit(0, 4, 4);
    builder.inFormation(c, 0).inFormation(a, 0).inFormation(b, 4).inFormation(linked, 4);
    for (CUnitType* u : {a, b, c})
        u->cycleLink = kNoUnit;
    // A unit that already has a link is left out of the ring and keeps its link.
    linked->cycleLink = static_cast<std::uint32_t>(getUnitIndex(a));
    EXPECT_EQ(linkUnitCycle(0), getUnitIndex(b));
    EXPECT_EQ(static_cast<int>(a->cycleLink), getUnitIndex(c));
    EXPECT_EQ(static_cast<int>(b->cycleLink), getUnitIndex(a));
    EXPECT_EQ(static_cast<int>(c->cycleLink), getUnitIndex(b));
    EXPECT_EQ(static_cast<int>(linked->cycleLink), getUnitIndex(a));
    // Force 1 has no units, and 2 is not the index of a force; both give kNoUnit.
    EXPECT_EQ(linkUnitCycle(1), kNoUnit);
    EXPECT_EQ(linkUnitCycle(2), kNoUnit);
}

TEST(CheckSideEliminated, EndsOnlyWhenTheSelectedUnitsSideHasNoUnitOnTheMap)
{
    ScenarioBuilder builder;
    CUnitType* own = builder.addUnit(0, 3, 3);
    CUnitType* enemy = builder.addUnit(1, 9, 9);
    builder.inFormation(own, 0).inFormation(enemy, 0);
    selectedUnit = own;
    EXPECT_FALSE(checkSideEliminated());
    ScenarioBuilder::giveSlots(enemy, {});
    // The enemy side is now empty, but the selected unit's side is the one examined, so nothing
    // ends yet.
    EXPECT_FALSE(checkSideEliminated());
    selectedUnit = enemy;
    EXPECT_TRUE(checkSideEliminated());
    ASSERT_EQ(headlessHost().notices.size(), 1u);
    EXPECT_EQ(headlessHost().notices[0].text, "No friendly|units are on|the map.");
    EXPECT_EQ(headlessHost().postedMessages, (std::vector<GameMessage>{GameMessage::GameOver}));
    // The side is still empty, but the end was already announced, so the answer turns to false.
    EXPECT_FALSE(checkSideEliminated());
}

TEST(PlanOrExecuteMoves, PlanTogglesPlayAndPlanning_ExecuteRunsTheComputerOnceAndMarksTheMoves)
{
    ScenarioBuilder builder;
    interactionMode = 0;
    planOrExecuteMoves(true, -1);
    EXPECT_EQ(programState, kStateMovePlanning);
    EXPECT_EQ(interactionMode, 3);
    planOrExecuteMoves(true, -1);
    EXPECT_EQ(programState, kStatePlay);

    std::vector<int> runs;
    std::vector<int> actingDuringRun;
    // The takeover flag is recorded inside the run because it is back at 0 when planOrExecuteMoves
    // returns.
    opponentHooks().run = [&](bool, int formation) {
        runs.push_back(formation);
        actingDuringRun.push_back(computerTakeover);
        return true;
    };
    executeMovesUsed = 0;
    planOrExecuteMoves(false, 7);
    // The hook holds references to this test's local vectors, so it must be removed before they go
    // out of scope.
    opponentHooks() = OpponentHooks{};
    EXPECT_EQ(runs, (std::vector<int>{7}));
    EXPECT_EQ(actingDuringRun, (std::vector<int>{1}));
    EXPECT_EQ(computerTakeover, 0);
    EXPECT_EQ(executeMovesUsed, 1);

    programState = kStateDeploymentEditor;
    // The toggle works only between play and planning; any other program state is left as it is.
    planOrExecuteMoves(true, -1);
    EXPECT_EQ(programState, kStateDeploymentEditor);
    programState = kStatePlay;
}

}  // namespace
