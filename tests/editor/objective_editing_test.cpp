// Objective editing on the map: placing the first and further objectives, the objective menu with
// its greyed items, removing, inserting and sequencing, and setting objective values.
#include "editor/objective_editing.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/formation_table.h"
#include "base/game_host.h"
#include "model/hex_map.h"
#include "model/objective_tracks.h"
#include "model/player_prompts.h"
#include "model/program_state.h"
#include "model/unit_table.h"
#include "platform/window_menus.h"
#include "support/scenario_builder.h"

namespace {

using namespace zarvonne::test;

// Runs objective placing, the objective menu and value setting against one attack-ordered
// formation of side 0, then reads the outcome back from that formation's track. SetUp puts the
// global program state, side and prompt answers into a known state, since the commands read them.
// A test that clicks on a hex already holding an objective first calls answerMenu, which scripts
// the choice and records which items were enabled.
class ObjectiveEditingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        builder_.equipScenario().formation(0, 0, kOrdersAttack, 999, 999);
        formation_ = formationAt(0, 0);
        programState = kStateDeploymentEditor;
        currentSide = 0;
        // The scripted answers are global and outlive a test, so any left unused would otherwise
        // be taken by the next prompt.
        scriptedPrompts() = ScriptedPrompts{};
    }
    // The script captures the fixture by pointer, so it has to go before the fixture does.
    void TearDown() override { platform::setPopupMenuScript(nullptr); }

    // The menu answers `command`; the menus shown are kept.
    void answerMenu(int command)
    {
        platform::setPopupMenuScript([this, command](const platform::Menu& menu, platform::WindowPoint) {
            std::vector<bool> enabled;
            for (int id = kObjectiveMenuRemove; id <= kObjectiveMenuAbort; ++id)
                enabled.push_back(menu.isEnabled(id));
            // The flags follow the menu ids from remove to abort, which puts the sequence item
            // third.
            menus_.push_back(enabled);
            return command;
        });
    }
    // Entries fill the track from slot 0 without gaps, so the first free slot is also the number
    // of objectives: 3 means slots 0 to 2 are taken.
    int used() const { return firstFreeObjectiveSlot(0, formation_); }
    const Objective* track() const { return currentObjectiveTrack(0, formation_); }

    ScenarioBuilder builder_;
    FormationRecord* formation_ = nullptr;
    std::vector<std::vector<bool>> menus_;
};

TEST_F(ObjectiveEditingTest, TheFirstObjectiveCallsInTheUndeployedUnits)
{
    CUnitType* waiting = builder_.addUnitOffMap(0);
    builder_.inFormation(waiting, 0);
    EXPECT_TRUE(placeObjective(6, 7, formation_));
    EXPECT_EQ(used(), 1);
    EXPECT_EQ(unitStatus(waiting), kStatusArrivingOnTurn);
    EXPECT_EQ(waiting->targetColumn, 6);

    // Put back to undeployed, because a unit already arriving could not show whether the second
    // objective calls it in.
    replaceUnitStatus(waiting, kStatusNotDeployed);
    EXPECT_TRUE(placeObjective(9, 9, formation_));
    EXPECT_EQ(used(), 2);
    EXPECT_EQ(unitStatus(waiting), kStatusNotDeployed) << "the second objective does not";
    EXPECT_TRUE(placeObjective(40, 9, formation_));
    EXPECT_EQ(used(), 2) << "a hex off the map is not placed";
    EXPECT_TRUE(menus_.empty());
}

TEST_F(ObjectiveEditingTest, AnObjectiveHexOpensTheMenu)
{
    placeObjective(2, 2, formation_);
    placeObjective(8, 2, formation_);
    answerMenu(kObjectiveMenuInsert);
    placeObjective(8, 2, formation_);
    EXPECT_EQ(used(), 3);
    ASSERT_EQ(menus_.size(), 1u);
    EXPECT_EQ(menus_[0], (std::vector<bool>{true, true, false, true})) << "no gap: sequence greyed";

    answerMenu(kObjectiveMenuRemove);
    placeObjective(8, 2, formation_);
    EXPECT_EQ(used(), 2);
    // The objectives placed by hand have columns 2 and 8, so column 9 can only be the one the
    // insert added.
    EXPECT_EQ(track()[1].column, 9) << "the gap is closed";

    answerMenu(kObjectiveMenuNone);
    placeObjective(2, 2, formation_);
    EXPECT_EQ(used(), 2) << "a dismissed menu changes nothing";

    programState = kStateMovePlanning;
    answerMenu(kObjectiveMenuRemove);
    placeObjective(2, 2, formation_);
    EXPECT_EQ(track()[0].column, 2) << "in move planning the first objective stays";
}

TEST_F(ObjectiveEditingTest, GreyedItemsCannotBeChosen)
{
    placeObjective(2, 2, formation_);
    // The script returns its command even for a greyed item, so the refusal has to come after the
    // menu has answered.
    answerMenu(kObjectiveMenuSequence);
    EXPECT_EQ(showObjectiveMenu(0, formation_), kObjectiveMenuNone);
    answerMenu(77);
    EXPECT_EQ(showObjectiveMenu(0, formation_), kObjectiveMenuNone);
}

TEST_F(ObjectiveEditingTest, ValuesGoToTheHexAndTheHighestEntryOfEachTrack)
{
    EXPECT_FALSE(setObjectiveValue(4, 4));
    ASSERT_EQ(headlessHost().notices.size(), 1u);
    EXPECT_EQ(headlessHost().notices[0].title, "No Objective");

    placeObjective(4, 4, formation_);
    // The answer is queued before the call that asks for it; 250 is cut to 99, and the hex and the
    // track must both hold the cut value.
    scriptedPrompts().numberAnswers = {250};
    EXPECT_TRUE(setObjectiveValue(4, 4));
    EXPECT_EQ(terrainGrid[hexIndex(4, 4)].objectiveValue, 99) << "held within 0..99";
    EXPECT_EQ(track()[0].value, 99);
}

}  // namespace
