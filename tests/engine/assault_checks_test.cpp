// Tests of the search for the hex a unit would attack: its own order first, then a shuffled walk
// of the hexes around it.
#include "engine/assault_checks.h"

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

// Puts the attacker of force 0 at (5, 5) with movement left, an active formation and spotted
// ground around it, but no enemy. Each test therefore decides by what it adds, or leaves out,
// whether there is a hex to attack.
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
        // Columns 4 to 6 and rows 4 to 6 take in (5, 5) and all its neighbours. The bit is or-ed
        // in, so other marks on those hexes stay.
        for (int c = 4; c <= 6; ++c)
            for (int r = 4; r <= 6; ++r)
                terrainGrid[hexIndex(c, r)].sideMarks |= 0x01;  // spotted by force 1
    }
    // Callers keep to hexes inside the block that SetUp marked; an enemy elsewhere would stand on
    // ground this fixture has not spotted.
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
    // A known generator state, so that a changed value afterwards proves that a number was drawn.
    rndState = 7;
    int column = 0;
    int row = 0;
    EXPECT_TRUE(findAdjacentAttackHex(attacker, column, row, true));
    EXPECT_EQ(column, 5);
    EXPECT_EQ(row, 4);
    EXPECT_NE(rndState, 7u);  // the shuffle drew
}

// A refused search and a search that finds nothing both answer false, but only the second uses up
// random numbers.
TEST_F(AttackHex, WithoutSearchOrEnemyThereIsNone)
{
    struct Case {
        bool enemy;
        bool allowSearch;
        bool draws;
    };
    // Cases run in order; the enemy, once placed, stays.
    const Case cases[] = {{false, false, false}, {false, true, true}, {true, false, false}};
    // The enemy comes in the last case only. Placed earlier, it would be found by the second case,
    // which does search.
    for (const Case& c : cases) {
        if (c.enemy)
            enemyAt(5, 4);
        rndState = 7;
        int column = 0;
        int row = 0;
        EXPECT_FALSE(findAdjacentAttackHex(attacker, column, row, c.allowSearch));
        // The outputs start at 0, so -1 shows that a failed call overwrites them.
        EXPECT_EQ(column, -1);
        EXPECT_EQ(row, -1);
        EXPECT_EQ(rndState != 7u, c.draws);
    }
}

// Two enemies stand next to the attacker and searching is off, so (6, 5) can only come from the
// order.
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
        // The first pass leaves the unit attacking; going through the defending status lets both
        // passes enter the attack status from the same one.
        setUnitStatus(attacker, kStatusDefending);
        setUnitStatus(attacker, kStatusAttack);
        attacker->targetColumn = 6;
        attacker->targetRow = 5;
        EXPECT_EQ(canExecuteAttackOrder(attacker), c.executable);
        // With 10 movement left the order is executable and not pending; with 0 it is the other
        // way round. The target is given in both cases.
        EXPECT_EQ(hasPendingAttackOrder(attacker), !c.executable);
        rndState = 7;
        int column = 0;
        int row = 0;
        EXPECT_TRUE(findAdjacentAttackHex(attacker, column, row, false));
        EXPECT_EQ(column, 6);
        EXPECT_EQ(row, 5);
        // Following an order draws nothing, so the random sequence stays where it was.
        EXPECT_EQ(rndState, 7u);
    }
    // The last case left an order pending with 0 movement, so only the end of the scenario can
    // turn the answer to false. The flag is global and is put back for later tests.
    scenarioVariables.scenarioIsOver = 1;
    EXPECT_FALSE(hasPendingAttackOrder(attacker));
    scenarioVariables.scenarioIsOver = 0;
}

TEST_F(AttackHex, NoSearchFromTheNullUnit)
{
    int column = 0;
    int row = 0;
    EXPECT_FALSE(findAdjacentAttackHex(nullUnit, column, row, true));
    EXPECT_EQ(column, -1);
}

// Has no SetUp: the test builds a new board for each case and then places its units with
// unitAtHex.
class DeepWaterAttack : public ::testing::Test {
protected:
    CUnitType* unitAtHex(int force, int column, int row)
    {
        CUnitType* unit = builder.addUnit(force, column, row);
        ScenarioBuilder::giveSlots(unit, {{kEqRifle, 10}});
        return unit;
    }
    ScenarioBuilder builder;
};

// Side 0 assaults the enemy at (6, 5) from (6, 6) (deep water in the first case) or from land.
TEST_F(DeepWaterAttack, AHexIsAttackedFromDeepWaterByAnAttackerThatCanGoIn)
{
    struct Case {
        const char* name;
        bool fromDeepWater;
        int side;
        int targetRow;
        bool attacked;
    };
    // The first case meets every condition; each of the others changes just one of them: the
    // water, the side to move or the target row.
    const Case cases[] = {
        {"from deep water", true, 0, 5, true},
        {"from land", false, 0, 5, false},
        {"the other side to move", true, 1, 5, false},
        {"aimed at another hex", true, 0, 7, false},
    };
    // Coordinates off the map answer false, whether the column or the row is out of range.
    EXPECT_FALSE(hexAttackedFromDeepWater(-1, 4));
    EXPECT_FALSE(hexAttackedFromDeepWater(4, 999));
    for (const Case& c : cases) {
        // Without a new board, "from land" would inherit the deep water that the first case put at
        // (6, 6), as it sets no feature itself.
        builder = ScenarioBuilder();
        builder.equipScenario().spotAll(0x0F).ownColumns(0, 19, 1);
        builder.formation(0, 0, 0, 10, 10).formation(1, 0, 0, 10, 10);
        formationTable[0][0].state = 1;
        if (c.fromDeepWater)
            builder.feature(6, 6, kFeatureDeepWater);
        // Enemies stand both above and below the attacker, so the order in the last case has a
        // real target and fails only for naming (6, 7).
        unitAtHex(1, 6, 5);
        unitAtHex(1, 6, 7);
        CUnitType* attacker = unitAtHex(0, 6, 6);
        builder.inFormation(attacker, 0);
        attacker->fullMovement = 100;
        attacker->movementLeft = 100;
        attacker->targetColumn = 6;
        attacker->targetRow = c.targetRow;
        setUnitStatus(attacker, kStatusAttack);
        currentSide = c.side;
        EXPECT_EQ(hexAttackedFromDeepWater(6, 5), c.attacked) << c.name;
    }
}

TEST(CountUnitsTargetingHex, OnlyOrdersThatCannotBeCarriedOutYet)
{
    ScenarioBuilder builder;
    builder.equipScenario().spotAll(0x0F).ownColumns(0, 9, 0).ownColumns(10, 19, 1);
    builder.addUnit(1, 10, 5);
    formationAt(0, 0)->state = 1;
    // Every attacker gets the same order against (10, 5) and the same movement; only the distance
    // decides whether it can be carried out now.
    auto attacker = [&](int column, int row) {
        CUnitType* u = builder.addUnit(0, column, row);
        builder.inFormation(u, 0);
        u->fullMovement = u->movementLeft = 100;
        u->targetColumn = 10;
        u->targetRow = 5;
        u->status = kStatusAttack;
        return u;
    };
    attacker(9, 5);  // next to the hex: it can attack now
    attacker(4, 5);  // far off: its order waits
    attacker(3, 5);
    // Three units hold the order; the one at (9, 5) can attack at once and is left out, which
    // gives 2.
    EXPECT_EQ(countUnitsTargetingHex(10, 5, 0), 2);
    EXPECT_EQ(countUnitsTargetingHex(10, 5, 1), 0);
    // A force number or a column out of range counts as no units.
    EXPECT_EQ(countUnitsTargetingHex(10, 5, 7), 0);
    EXPECT_EQ(countUnitsTargetingHex(999, 5, 0), 0);
}

}  // namespace
