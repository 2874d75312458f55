// Tests of the search for the hex a unit would attack: its own order first, then a shuffled walk
// of the hexes around it.
#include "model/attack_order_queries.h"
#include "model/attack_orders.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "model/figures_fixture.h"
#include "model/formation_table.h"
#include "model/hex_map.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"

namespace {

using namespace zarvonne::test;

// Asks findAdjacentAttackHex for a target around a rifle unit at (5, 5) and checks the answer, the
// hex written to the two output arguments and whether random numbers were drawn. The fixture gives
// the attacker movement and an active formation and marks the hexes around it, then each test
// places the enemies it needs. Setting rndState to 7 before a call makes a shuffle visible: the
// state changes only if the search drew.
class AttackHex : public ::testing::Test {
protected:
    void SetUp() override
    {
        installFixtureEquipment();
        attacker = builder.addUnit(0, 5, 5);
        giveSlots(attacker, {{kRifle, 10}});
        attacker->movementLeft = 10;
        builder.inFormation(attacker, 0);
        formationTable[0][0].state = 1;
        // Columns and rows 4 to 6 take in the attacker's own hex and all its neighbours, so an
        // enemy placed on any of them is visible.
        for (int c = 4; c <= 6; ++c)
            for (int r = 4; r <= 6; ++r)
                terrainGrid[hexIndex(c, r)].sideMarks |= 0x01;  // spotted by force 1
    }
    CUnitType* enemyAt(int column, int row)
    {
        CUnitType* enemy = builder.addUnit(1, column, row);
        giveSlots(enemy, {{kRifle, 10}});
        return enemy;
    }
    ScenarioBuilder builder;
    CUnitType* attacker = nullptr;
};

TEST_F(AttackHex, FindsTheOnlyEnemyAround)
{
    enemyAt(5, 4);
    rndState = 7;
    int column = 0;
    int row = 0;
    EXPECT_TRUE(findAdjacentAttackHex(attacker, column, row, true));
    EXPECT_EQ(column, 5);
    EXPECT_EQ(row, 4);
    EXPECT_NE(rndState, 7u);  // the shuffle drew
}

// Only the second case may search, so only it draws, and it finds nobody. In the third an enemy
// stands at (5, 4), but with neither an order nor leave to search it is not reported. A failed
// call writes -1 over the zeros in both outputs.
TEST_F(AttackHex, WithoutSearchOrEnemyThereIsNone)
{
    struct Case {
        bool enemy;
        bool allowSearch;
        bool draws;
    };
    // Cases run in order; the enemy, once placed, stays.
    const Case cases[] = {{false, false, false}, {false, true, true}, {true, false, false}};
    for (const Case& c : cases) {
        if (c.enemy)
            enemyAt(5, 4);
        // Seeded afresh in each round, since the searching case leaves another state behind.
        rndState = 7;
        int column = 0;
        int row = 0;
        EXPECT_FALSE(findAdjacentAttackHex(attacker, column, row, c.allowSearch));
        EXPECT_EQ(column, -1);
        EXPECT_EQ(row, -1);
        EXPECT_EQ(rndState != 7u, c.draws);
    }
}

// The order points at (6, 5) while another enemy stands at (5, 4), so the answer must come from
// the order. Searching is switched off and rndState stays at 7, which shows that no shuffle took
// place.
TEST_F(AttackHex, AStandingOrderGivesItsTarget)
{
    struct Case {
        int movementLeft;  // 0: the order cannot be carried out now but is still pending
        bool executable;
    };
    const Case cases[] = {{10, true}, {0, false}};
    enemyAt(5, 4);
    enemyAt(6, 5);
    for (const Case& c : cases) {
        attacker->movementLeft = c.movementLeft;
        // Passing through Defending lets the second round give the attack order anew instead of
        // repeating a status already held.
        setUnitStatus(attacker, kStatusDefending);
        setUnitStatus(attacker, kStatusAttack);
        attacker->targetColumn = 6;
        attacker->targetRow = 5;
        // With 10 movement left the order can be executed and is not pending; with 0 it is the
        // other way round. The target is returned in both cases.
        EXPECT_EQ(canExecuteAttackOrder(attacker), c.executable);
        EXPECT_EQ(hasPendingAttackOrder(attacker), !c.executable);
        rndState = 7;
        int column = 0;
        int row = 0;
        EXPECT_TRUE(findAdjacentAttackHex(attacker, column, row, false));
        EXPECT_EQ(column, 6);
        EXPECT_EQ(row, 5);
        EXPECT_EQ(rndState, 7u);
    }
    // The last round left an order that is pending for want of movement; the end of the scenario
    // alone makes it no longer so.
    scenarioVariables.scenarioIsOver = 1;
    EXPECT_FALSE(hasPendingAttackOrder(attacker));
    // The fixture does not reset this global, so it is set back here for the tests that follow.
    scenarioVariables.scenarioIsOver = 0;
}

// Even with searching allowed, the null unit gives false and a column of -1.
TEST_F(AttackHex, NoSearchFromTheNullUnit)
{
    int column = 0;
    int row = 0;
    EXPECT_FALSE(findAdjacentAttackHex(nullUnit, column, row, true));
    EXPECT_EQ(column, -1);
}

}  // namespace
