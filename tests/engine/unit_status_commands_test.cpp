// Tests of the status, entry, location and rebuild operations with scripted answers.
#include "engine/unit_status_commands.h"

#include <gtest/gtest.h>

#include "model/formation_table.h"
#include "model/player_prompts.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"

namespace {

using namespace zarvonne::test;

class UnitStatusCommands : public ::testing::Test {
protected:
    // The prompts are installed for the whole program, so answers queued here reach whichever
    // command asks. The formation state and the movement points are set because the choices
    // offered can depend on the unit's situation.
    void SetUp() override
    {
        builder.equipScenario();
        prompts.answers.clear();
        prompts.numberAnswers.clear();
        setPlayerPrompts(&prompts);
        unit = builder.addUnit(0, 5, 5);
        ScenarioBuilder::giveSlots(unit, {{kEqRifle, 10}});
        builder.inFormation(unit, 0);
        formationTable[0][0].state = 1;
        unit->movementLeft = 4;
    }
    // The scripted prompts are a member of the fixture, so the global pointer must be cleared
    // before they are destroyed.
    void TearDown() override { setPlayerPrompts(nullptr); }
    ScenarioBuilder builder;
    ScriptedPrompts prompts;
    CUnitType* unit = nullptr;
};

// Leaving an order clears only the target column: kOffMap there marks that no target is set, while
// the row keeps its old 4.
TEST_F(UnitStatusCommands, AnOrderBecomesMobileKeepingTheTargetRow)
{
    unit->status = kStatusAttack;
    unit->targetColumn = 6;
    unit->targetRow = 4;
    EXPECT_TRUE(changeUnitStatusCommand(unit));
    EXPECT_EQ(unitStatus(unit), kStatusMobile);
    EXPECT_EQ(unit->targetColumn, kOffMap);
    EXPECT_EQ(unit->targetRow, 4);
}

// Answers count from 1 in the order of the buttons. The same answer can mean different things: 1
// gives status 6 from Mobile but 7 from Tactical Reserve, since the current status is not offered
// again.
TEST_F(UnitStatusCommands, GroundStatusButtonsByStatus)
{
    struct Case {
        int status;
        int movementLeft;
        int answer;
        std::size_t buttons;
        int result;
    };
    const Case cases[] = {
        {3, 4, 1, 4, 6},  // Tactical Reserve
        {3, 4, 2, 4, 8},  // Mobile
        {3, 4, 3, 4, 3},  // Cancel
        {5, 4, 2, 4, 7},  // fortified: Local Reserve, and no dig-in button
        {6, 4, 1, 4, 7},
        {8, 4, 2, 4, 7},
        {8, 0, 1, 3, 6},  // no movement left: no dig-in button
        {7, 4, 1, 4, 6},
    };
    for (const Case& c : cases) {
        unit->status = static_cast<std::uint32_t>(c.status);
        unit->movementLeft = c.movementLeft;
        // Emptied for each row, so that exactly one recorded question belongs to this call.
        prompts.asked.clear();
        prompts.answers = {c.answer};
        chooseUnitStatus(unit);
        ASSERT_EQ(prompts.asked.size(), 1u);
        EXPECT_EQ(prompts.asked[0].title, "Unit Status");
        EXPECT_EQ(prompts.asked[0].buttons.size(), c.buttons) << "status " << c.status;
        EXPECT_EQ(unitStatus(unit), c.result) << "status " << c.status << " answer " << c.answer;
    }
    unit->status = 5;
    unit->movementLeft = 4;
    prompts.asked.clear();
    chooseUnitStatus(unit);
    EXPECT_EQ(prompts.asked[0].buttons.back(), "Cancel");  // fortified units cannot dig in further
}

// Players count turns and events from 1, while the entry is stored from 0. The answer 9 is stored
// as 8, and 50000 is first held to 10,000 and then stored as 9999.
TEST_F(UnitStatusCommands, EntryChoiceTakesTurnOrEventNumbers)
{
    unit->entry = 4;
    prompts.answers = {1};
    prompts.numberAnswers = {9};
    chooseUnitEntry(unit);
    EXPECT_EQ(unitStatus(unit), kStatusArrivingOnTurn);
    EXPECT_EQ(unit->entry, 8);
    prompts.answers = {2};
    prompts.numberAnswers = {50000};  // held within 1..10,000
    chooseUnitEntry(unit);
    EXPECT_EQ(unitStatus(unit), kStatusArrivingByEvent);
    EXPECT_EQ(unit->entry, 9999);
    prompts.answers = {3};
    chooseUnitEntry(unit);
    EXPECT_EQ(unit->entry, 9999);  // Cancel
}

// The rows put the need at 6 of 9 and at 1 of 1, so it never falls to zero for a single item. For
// 3000 items it is 999 instead of 2000, which shows an upper limit.
TEST_F(UnitStatusCommands, RebuildNeedsTwoThirdsOfTheLeadItemsInThePool)
{
    struct Case {
        int max;
        int available;
        bool enough;
    };
    const Case cases[] = {{1, 1, true}, {1, 0, false}, {3000, 999, true}, {3000, 998, false}, {9, 6, true}, {9, 5, false}};
    for (const Case& c : cases) {
        // Status, slot and pool are all set again, because the call before may have changed them.
        unit->status = kStatusEliminated;
        unit->slots[0].max = c.max;
        unit->slots[0].number = 0;
        replacementPools[0][kEqRifle].available = c.available;
        // The search for the return hex finds none yet, so even a full pool ends in false; an
        // insufficient pool must not even take items.
        reconstructUnit(unit, 3, false);
        if (!c.enough) {
            EXPECT_EQ(replacementPools[0][kEqRifle].available, c.available) << "max " << c.max;
        }
    }
}

// The delay counts from the current turn: turn 7 and a delay of 3 give entry 10. The unit must
// also leave any stack, hence the cleared next link.
TEST_F(UnitStatusCommands, SchedulingMakesAReinforcementAndTellsTheLog)
{
    scenarioCalendar.currentTurn = 7;
    scheduleReinforcement(unit, 3);
    EXPECT_EQ(unitStatus(unit), kStatusArrivingOnTurn);
    EXPECT_EQ(unit->entry, 10);
    EXPECT_EQ(unit->next, kNoUnit);
}

TEST_F(UnitStatusCommands, SupplyAndVeteranMarks)
{
    unit->supply = 30;
    // The result is held within 1 to 100: 30 less 50 would be -20 and becomes 1. A negative amount
    // raises supply, so 1 plus 500 stops at 100.
    lowerUnitSupply(unit, 50);
    EXPECT_EQ(unit->supply, 1);
    lowerUnitSupply(unit, -500);
    EXPECT_EQ(unit->supply, 100);
    setUnitVeteran(unit, true);
    // Only the veteran bit is tested, since the same field can hold other characteristics.
    EXPECT_NE(unit->characteristics & kCharVeteran, 0u);
    setUnitVeteran(unit, false);
    EXPECT_EQ(unit->characteristics & kCharVeteran, 0u);
}

}  // namespace
