// Tests of disengagement: the screen and watch of a hex, and what a caught unit pays.
#include "engine/disengagement.h"

#include <gtest/gtest.h>

#include "engine/spotting.h"
#include "model/hex_map.h"
#include "model/scenario_state.h"
#include "support/air_war_fixture.h"

using namespace zarvonne::test;

namespace {

CUnitType* addScout(ScenarioBuilder& b, int force, int column, int row)
{
    CUnitType* scout = b.addUnit(force, column, row, 10, 10);
    ScenarioBuilder::giveSlots(scout, {{kEqScout, 10}});
    scout->readiness = scout->supply = scout->proficiency = 100;
    return scout;
}

}  // namespace

TEST(Disengagement, ScreenIsWeightedByTheGround)
{
    struct Case {
        int feature;
        int factor;
    } cases[] = {
        {0, 2},
        {kFeatureForest, 6},
        {kFeatureBadlands, 6},
        {kFeatureBocage, 5},
        {kFeatureDenseUrban, 5},
        {kFeatureMountains, 4},
        {kFeatureUrban, 4},
        {kFeatureHills, 3},
        {kFeatureCropland, 3},
    };
    for (const Case& c : cases) {
        ScenarioBuilder b(9, 9);
        b.equipScenario().ownAll(0);
        advancedRulesOff = 1;  // no night: only the ground counts
        if (c.feature != 0)
            b.feature(5, 5, c.feature);
        addScout(b, 0, 5, 5);
        const int recon = stackReconStrength(5, 5, 0);
        ASSERT_GT(recon, 0);
        EXPECT_EQ(hexScreeningStrength(5, 5, 0), recon * c.factor / 2) << c.feature;
    }
}

TEST(Disengagement, WatchAndSpeedComeFromTheNeighbours)
{
    ScenarioBuilder b(9, 9);
    b.equipScenario().ownAll(1);
    addScout(b, 1, 5, 4)->fullMovement = 10;
    addScout(b, 1, 5, 6)->fullMovement = 20;
    addScout(b, 1, 8, 8)->fullMovement = 90;  // not a neighbour
    EXPECT_EQ(adjacentReconStrength(5, 5, 1), stackReconStrength(5, 4, 1) + stackReconStrength(5, 6, 1));
    EXPECT_EQ(adjacentEnemySpeed(5, 5, 1), 15);
    EXPECT_EQ(adjacentEnemySpeed(5, 5, 0), 0);
    EXPECT_EQ(adjacentReconStrength(5, 5, 0), 0);
}

TEST(Disengagement, CaughtUnitPaysAtMostThreeStepsAndItsMovementLeft)
{
    struct Case {
        int stepCost;
        int movementLeft;
        int spent;
    } cases[] = {
        {4, 30, 12},  // three times the step
        {4, 5, 5},    // no more than is left
    };
    for (const Case& c : cases) {
        ScenarioBuilder b(9, 9);
        equipAirWar(b);
        b.ownAll(0).owner(5, 4, 1).seed(9);
        CUnitType* unit = b.addUnit(0, 5, 5);
        unit->status = 9;
        unit->fullMovement = 0;  // never faster than the enemy: caught whenever the watch wins
        unit->movementLeft = c.movementLeft;
        for (int i = 0; i < 3; ++i) {
            CUnitType* enemy = addScout(b, 1, 5, 4);
            ScenarioBuilder::giveSlots(enemy, {{kEqScout, 10}, {kEqTank, 50}});
        }
        tryDisengage(unit, 2, 1, 5, 5, 5, 6, c.stepCost, c.movementLeft, true);
        EXPECT_EQ(c.movementLeft - unit->movementLeft, c.spent) << c.movementLeft;
    }
}

TEST(Disengagement, CaughtInModeZeroAGroundUnitRoutsButGoesOn)
{
    ScenarioBuilder b(9, 9);
    equipAirWar(b);
    b.ownAll(0).seed(4);
    gameOptions.option[kOptionActiveDisengagement] = 1;
    CUnitType* unit = b.addUnit(0, 5, 5);
    unit->status = 3;
    unit->fullMovement = 0;
    // An enemy beside it with no reconnaissance: the unit may not simply walk away.
    ScenarioBuilder::giveSlots(b.addUnit(1, 5, 4), {{kEqRifle, 10}});
    // With neither screen nor watch both rolls are 0, which does not beat the watch.
    EXPECT_TRUE(tryDisengage(unit, 2, 0, 5, 5, 5, 6, 2, 10, true));
    EXPECT_EQ(unit->status, 13u);
}
