// Tests of replacements: pools growing by their rate, requests shared out by percentage and
// priority, slots left out of replacements, and the editor's default pool levels.
#include "engine/replacements.h"

#include <gtest/gtest.h>

#include "engine/turn_state.h"
#include "base/game_host.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"

namespace {

using namespace zarvonne::test;

constexpr int kPriorityVeryHigh = 2;
constexpr int kPriorityNone = 3;

// One force owns the whole map and the turn is 3, because nothing is handed out on turn zero. The
// pools start empty with a rate of 0, so any stock in a test is what that test put there. The
// node's values are available, rate, start, end and inventory, in that order.
struct Depot {
    ScenarioBuilder builder;

    Depot()
    {
        builder.equipScenario().ownAll(0);
        scenarioCalendar.currentTurn = 3;
        for (auto& pools : replacementPools)
            for (ReplacementNode& node : pools)
                node = ReplacementNode{0, 0, 0, 1999, 0};
    }

    // A supplied unit at (column, row) holding `number` of `max` rifles.
    CUnitType* needy(int column, int row, int number, int max, int priority)
    {
        // What the unit asks for is max minus number. Supply and proficiency are the same for each
        // unit made here, so differences between units come from their slots and their priority.
        CUnitType* unit = builder.addUnit(0, column, row);
        unit->slots[0] = {kEqRifle, number, max, 0};
        unit->characteristics |= kCharInSupply;
        unit->supply = 100;
        unit->proficiency = 50;
        unit->replacementPriority = priority;
        return unit;
    }
};

TEST(Replacements, TurnZero_NothingArrivesOrIsHandedOut)
{
    Depot depot;
    scenarioCalendar.currentTurn = 0;
    // The range 0 to 10 includes turn 0 and the rate is 3, so the turn itself is what keeps the
    // pool at 5 instead of 8.
    replacementPools[0][kEqRifle] = {5, 3, 0, 10, 0};
    CUnitType* unit = depot.needy(2, 2, 2, 10, kPriorityVeryHigh);
    checkReplacements(0);
    EXPECT_EQ(replacementPools[0][kEqRifle].available, 5);
    EXPECT_EQ(unit->slots[0].number, 2);
}

TEST(Replacements, Pools_GrowByTheirRateBetweenStartAndEnd)
{
    struct Case {
        int start;
        int end;
        int available;
    };
    // At turn 3 a pool of 4 with a rate of 3 grows to 7 inside its range. Both ends count, as {3,
    // 3} shows; {4, 10} has not begun and {0, 2} is over, so those stay at 4.
    for (const Case& c : {Case{0, 10, 7}, Case{3, 3, 7}, Case{4, 10, 4}, Case{0, 2, 4}}) {
        Depot depot;
        replacementPools[0][kEqTank] = {4, 3, c.start, c.end, 0};
        checkReplacements(0);
        EXPECT_EQ(replacementPools[0][kEqTank].available, c.available) << c.start << ".." << c.end;
    }
}

TEST(Replacements, FullPool_FillsAVeryHighPriorityUnit)
{
    Depot depot;
    replacementPools[0][kEqRifle].available = 100;
    CUnitType* unit = depot.needy(2, 2, 4, 10, kPriorityVeryHigh);
    checkReplacements(0);
    // The unit lacks 6 of its 10 rifles, and exactly those 6 leave the pool: 100 becomes 94.
    EXPECT_EQ(unit->slots[0].number, 10);
    EXPECT_EQ(replacementPools[0][kEqRifle].available, 94);
}

TEST(Replacements, NoPriority_ReceivesNothing)
{
    Depot depot;
    replacementPools[0][kEqRifle].available = 100;
    CUnitType* unit = depot.needy(2, 2, 4, 10, kPriorityNone);
    checkReplacements(0);
    EXPECT_EQ(unit->slots[0].number, 4);
    EXPECT_EQ(replacementPools[0][kEqRifle].available, 100);
}

TEST(Replacements, ShortPool_IsSharedAndNeverOverdrawn)
{
    Depot depot;
    replacementPools[0][kEqRifle].available = 6;
    CUnitType* units[4];
    for (int i = 0; i < 4; ++i)
        units[i] = depot.needy(2 + i, 2, 1, 11, kPriorityVeryHigh);
    // Each unit lacks 10 rifles, and 15% of 10 is 1.5, so no fixed share per unit is asserted.
    // What must hold is the balance: rifles received plus rifles left equal the 6 that were there.
    checkReplacements(0);
    int received = 0;
    // The rifle each unit started with is taken off, leaving what it received.
    for (CUnitType* unit : units)
        received += unit->slots[0].number - 1;
    EXPECT_GE(replacementPools[0][kEqRifle].available, 0);
    EXPECT_EQ(received + replacementPools[0][kEqRifle].available, 6);
    // 6 of 40 asked for: 15%, not nothing.
    bool logged = false;
    for (const auto& entry : headlessHost().log)
        logged = logged || entry.line.find(" : 15%") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST(Replacements, OverfullSlot_TakesNothingFromTheOthersRequests)
{
    Depot depot;
    replacementPools[0][kEqRifle].available = 10;
    // Holding 30 of 10, this unit would ask for -20 if its request were not floored at zero. Added
    // to the other unit's 5, that would make a total of -15 and spoil the sharing.
    CUnitType* overfull = depot.needy(2, 2, 30, 10, kPriorityVeryHigh);
    CUnitType* shortUnit = depot.needy(3, 2, 5, 10, kPriorityVeryHigh);
    checkReplacements(0);
    EXPECT_EQ(overfull->slots[0].number, 30);
    EXPECT_EQ(shortUnit->slots[0].number, 10) << "the pool meets the whole request of 5";
}

TEST(Replacements, MarkedUnit_LeavesOutStaticAndMotorizedTransport)
{
    Depot depot;
    replacementPools[0][kEqTruck].available = 50;
    replacementPools[0][kEqRifle].available = 50;
    CUnitType* unit = depot.needy(2, 2, 1, 5, kPriorityVeryHigh);
    // Both slots lack 4 and both pools hold 50, so a truck slot that stays at 1 can be explained
    // by the mark in characteristics2 and not by a shortage.
    unit->slots[1] = {kEqTruck, 1, 5, 0};
    unit->characteristics2 |= 0x2;
    EXPECT_TRUE(isSlotLeftOutOfReplacements(unit, 1));
    EXPECT_FALSE(isSlotLeftOutOfReplacements(unit, 0));
    checkReplacements(0);
    EXPECT_EQ(unit->slots[1].number, 1);
    EXPECT_EQ(unit->slots[0].number, 5);
}

TEST(Replacements, DefaultLevel_SetsRatesFromTheForcesEquipment)
{
    Depot depot;
    depot.needy(2, 2, 200, 200, kPriorityVeryHigh);
    // The level is applied only after the user agrees, so the host must answer yes for the rates
    // to change.
    headlessHost().answerYes = true;
    setDefaultReplacementLevel(2);
    // The 200 rifles held by the force are counted into the inventory, and level 2 turns them into
    // a rate of 4 a turn.
    EXPECT_EQ(replacementPools[0][kEqRifle].inventory, 200);
    EXPECT_EQ(replacementPools[0][kEqRifle].rate, 4);
    EXPECT_LE(replacementPools[0][kEqRifle].available, 4);
    ASSERT_EQ(headlessHost().questions.size(), 1u);
    EXPECT_EQ(headlessHost().questions[0].title, "REPLACEMENTS");

    // Refused in play by e-mail, and left alone when the user says no.
    Depot pbem;
    pbem.needy(2, 2, 200, 200, kPriorityVeryHigh);
    playMode = 'y';
    setDefaultReplacementLevel(1);
    EXPECT_EQ(replacementPools[0][kEqRifle].rate, 0);
    // Leaving mode 'y' makes the second refusal depend on the user's answer rather than on the
    // play mode.
    playMode = 'n';
    headlessHost().answerYes = false;
    setDefaultReplacementLevel(1);
    EXPECT_EQ(replacementPools[0][kEqRifle].rate, 0);
    headlessHost().answerYes = true;
}

TEST(Replacements, Reset_ClearsEveryPool)
{
    Depot depot;
    // A high index in the second force's table catches a reset that stops early or covers force 0
    // alone.
    replacementPools[1][4999] = {1, 2, 3, 4, 5};
    resetReplacementPools();
    const ReplacementNode& node = replacementPools[1][4999];
    EXPECT_EQ(node.available + node.rate + node.start + node.inventory, 0);
    // The end turn is not cleared like the other fields. It goes to 1999, because an end of 0
    // would close the pool's range after turn 0.
    EXPECT_EQ(node.end, 1999);
}

}  // namespace
