// Tests of the movement allowance, unit quality and supply spending.
#include "model/movement_allowance.h"

#include <gtest/gtest.h>

#include "figures_fixture.h"
#include "base/game_host.h"
#include "model/movement_figures.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "model/shell_settings.h"
#include "model/unit_classes.h"
#include "model/unit_quality.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"

namespace {

using namespace zarvonne::test;

class MovementAllowance : public ::testing::Test {
protected:
    ScenarioBuilder builder;
    CUnitType* plane = nullptr;

    void SetUp() override
    {
        installFixtureEquipment();
        plane = builder.addUnit(0, 3, 3, 10, 4);
        giveSlots(plane, {{kPlane, 4}});
        plane->readiness = 100;
        plane->supply = 100;
        forceVariables.forceMoveBias[0] = 100;
        scenarioVariables.roadCost = 3;
    }
};

TEST_F(MovementAllowance, AirUnitByTurnLengthAndScale)
{
    ASSERT_TRUE(hasAirMovementClass(plane));
    struct Case {
        int turnLength, scale, shown;
    };
    const Case cases[] = {
        {5, 2, 840},   // two weeks: c = 1, 4200 * 2 * 0.1
        {6, 9, 18000}, // a month on scale 9: 4200 * 30 / 7
        {8, 9, 32765}, // a year: the per-hex figure is capped
        {5, 12, 1},    // unknown scale: the minimum
        {11, 9, 1},    // unknown turn length: the minimum
    };
    for (const Case& c : cases) {
        scenarioCalendar.turnLength = c.turnLength;
        scenarioEnvironment.scale = c.scale;
        EXPECT_EQ(computeUnitMovementAllowance(plane), c.shown * 3) << c.turnLength << "/" << c.scale;
    }
}

TEST_F(MovementAllowance, ConditionAndTimeScale)
{
    scenarioCalendar.turnLength = 4;
    scenarioEnvironment.scale = 2;
    // One week on a 10 km map: o = 4200, f = 420, c from the time scale factor.
    ASSERT_EQ(computeTimeScaleFactor(false), 56);
    EXPECT_EQ(computeUnitMovementAllowance(plane), 277 * 3);  // 420 * 0.66
    scenarioCalendar.turnLength = 0;                           // 4200 / 28 = 150, f = 15
    const int sixHours = computeUnitMovementAllowance(plane);
    EXPECT_GT(sixHours, 0);
    EXPECT_LT(sixHours, 277 * 3);

    scenarioCalendar.turnLength = 5;
    plane->readiness = 0;
    plane->supply = 0;  // m = 0.5
    EXPECT_EQ(computeUnitMovementAllowance(plane), 420 * 3);
    EXPECT_EQ(computeUnitMovementAllowance(nullUnit), 0);
}

// Ground units move at their ground speed rating with their own transport's share: on a scale and
// turn length with no stretching and a full-strength condition (m = 1) the allowance is twice the
// rating, whatever mix of equipment the unit holds.
TEST_F(MovementAllowance, GroundUnitsMoveAtTheirSpeedRating)
{
    struct Case {
        const char* what;
        std::initializer_list<std::pair<int, int>> slots;
        int movementClass;
    };
    const Case cases[] = {
        {"foot", {{kRifle, 30}}, 2},
        {"foot with a few trucks", {{kRifle, 40}, {kTruck, 10}}, 3},
        {"foot with trucks for half", {{kRifle, 20}, {kTruck, 10}}, 4},
        {"foot with one truck", {{kRifle, 40}, {kTruck, 1}}, 2},
        {"armour", {{kTank, 12}}, 4},
        {"towed guns", {{kGun, 6}, {kTruck, 4}}, 4},
        {"fixed guns among riflemen", {{kFixedGun, 3}, {kRifle, 20}}, 2},
        {"engineers and diggers", {{kEngineer, 8}, {kDigger, 4}}, 2},
        {"a second slot empty", {{kTank, 0}, {kRifle, 9}}, 2},
    };
    scenarioCalendar.turnLength = 5;
    scenarioEnvironment.scale = 9;
    for (const Case& c : cases) {
        CUnitType* unit = builder.addUnit(0, 4, 4);
        giveSlots(unit, c.slots);
        unit->readiness = 100;
        unit->supply = 100;
        unit->transportPercent = -1;
        ASSERT_EQ(getUnitMovementClass(unit, false), c.movementClass) << c.what;
        const int rating = groundSpeedRating(unit);
        EXPECT_GT(rating, 0) << c.what;
        EXPECT_EQ(computeUnitMovementAllowance(unit), 2 * rating * 3) << c.what;
        EXPECT_EQ(unit->transportPercent, transportPercent(unit)) << c.what;
    }
    // A static unit has no ground speed and no class of the three: it does not move.
    CUnitType* fixed = builder.addUnit(0, 5, 5);
    giveSlots(fixed, {{kFixedGun, 3}});
    EXPECT_EQ(getUnitMovementClass(fixed, false), 0);
    EXPECT_EQ(computeUnitMovementAllowance(fixed), 0);
}

TEST_F(MovementAllowance, CapAndUsableMovement)
{
    plane->fullMovement = 100;
    struct Case {
        int left, tenths, expected;
    };
    for (const Case& c : {Case{100, 3, 70}, Case{50, 3, 50}, Case{100, 0, 99}, Case{100, 12, 0}}) {
        plane->movementLeft = c.left;
        capMovementLeft(plane, c.tenths);
        EXPECT_EQ(plane->movementLeft, c.expected) << c.left << " " << c.tenths;
    }

    plane->fullMovement = 80;
    plane->movementLeft = 80;
    plane->targetColumn = 4;
    plane->targetRow = 4;
    builder.hexByte(4, 4, 47, 25);  // two and a half rounds fought at the target
    EXPECT_EQ(getUnitUsableMovement(plane), 60);
    EXPECT_EQ(getMoveUsedTenths(plane), 2);
    plane->targetColumn = kOffMap;
    EXPECT_EQ(getUnitUsableMovement(plane), 80);
}

TEST_F(MovementAllowance, QualityAndChecks)
{
    forceVariables.globalHandicap[0] = 100;
    forceVariables.globalAirHandicap[0] = 100;
    struct Case {
        int proficiency, readiness, quality;
    };
    for (const Case& c : {Case{50, 50, 50}, Case{5, 5, 10}, Case{100, 150, 100}}) {
        plane->proficiency = c.proficiency;
        plane->readiness = c.readiness;
        EXPECT_EQ(getUnitQuality(plane), c.quality);
    }
    EXPECT_EQ(getUnitQuality(nullUnit), 0);

    // One draw per check; quality 100 with chance 100 always succeeds.
    plane->proficiency = 100;
    plane->readiness = 100;
    computerSides = 2;
    rndState = 12345;
    const std::uint32_t before = rndState;
    EXPECT_TRUE(rollUnitQualityCheck(plane, 100));
    EXPECT_NE(rndState, before);
    const std::uint32_t afterCheck = rndState;
    rndState = before;
    rnd(1, 100);
    EXPECT_EQ(rndState, afterCheck);  // exactly one draw
}

TEST_F(MovementAllowance, RoundPercentRandomly)
{
    EXPECT_EQ(roundPercentRandomly(300), 3);
    int threes = 0;
    rndState = 7;
    for (int i = 0; i < 1000; ++i) {
        const int v = roundPercentRandomly(250);
        ASSERT_TRUE(v == 2 || v == 3);
        threes += v == 3;
    }
    EXPECT_GT(threes, 400);
    EXPECT_LT(threes, 600);
}

TEST_F(MovementAllowance, SupplySpendingNeverEmptiesAUnit)
{
    supplySpendingLog = true;
    headlessHost().clear();
    plane->supply = 3;
    spendDefenderSupply(plane);
    EXPECT_EQ(plane->supply, 1);
    ASSERT_EQ(headlessHost().log.size(), 1u);
    EXPECT_EQ(headlessHost().log[0].category, "Supply   :");
    EXPECT_EQ(headlessHost().log[0].line.rfind("Defender:,10,", 0), 0u);

    plane->readiness = 34;
    plane->supply = 50;
    spendAirSupportSupply(plane);
    spendAirSupportSupply(plane);
    EXPECT_EQ(plane->supply, 40);
    EXPECT_EQ(plane->readiness, 33);
    supplySpendingLog = false;

    // Scaled: divider 1 gives 1000 x base percent, a whole number, so no draw.
    scenarioVariables.navalAttritionDivider = 1;
    plane->supply = 100;
    spendArtillerySupply(plane, true);
    EXPECT_EQ(plane->supply, 50);
    spendDefenderSupply(nullUnit);
}

}  // namespace
