// Tests of charging a step and of march attrition: what is charged, the marks it leaves, and how
// readiness, supply and equipment wear down on the march.
#include "engine/march_attrition.h"
#include "engine/movement_spending.h"

#include <gtest/gtest.h>

#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"

namespace {

using namespace zarvonne::test;

// Class numbers as the tested functions take them. Class 3 is written as a bare number below and
// loses readiness at the same rate as foot.
constexpr int kFoot = 2;
constexpr int kMotorized = 4;

// A unit with 20 movement points and with readiness and supply at 100, so that a loss can be read
// straight from the result.
struct Marcher {
    ScenarioBuilder builder;
    CUnitType* unit;

    Marcher()
    {
        builder.equipScenario();
        // The hour matters to attrition: a night march doubles the readiness loss, so the daytime
        // figures below depend on this value.
        scenarioCalendar.startHour = 6;  // a day turn
        unit = builder.addUnit(0, 5, 5);
        unit->fullMovement = 20;
        unit->movementLeft = 20;
        unit->readiness = 100;
        unit->supply = 100;
        // Assigned rather than added, so this is the only bit set. Tests can then see it cleared
        // by a charged step, or find the whole field unchanged when nothing is charged.
        unit->characteristics = kCharGarrisonMark;
    }
};

// The return value is the movement left after the charge. Reaching zero sets the fired mark,
// whether the cost fits exactly or is cut down, as when 12 is asked of 10. A negative cost neither
// charges nor refunds, yet the unit is still marked as moved and loses its garrison mark.
TEST(SpendMovement, ChargesAtMostWhatIsLeftAndMarksTheUnit)
{
    struct Case {
        int left;
        int cost;
        int leftAfter;
        bool firedMark;
    };
    const Case cases[] = {
        {10, 3, 7, false},
        {10, 10, 0, true},
        {10, 12, 0, true},  // only what is left is charged
        {10, -4, 10, false},
    };
    for (const Case& c : cases) {
        Marcher m;
        m.unit->movementLeft = c.left;
        EXPECT_EQ(spendMovement(m.unit, c.cost, kFoot, c.left, false), c.leftAfter) << c.cost;
        EXPECT_EQ(m.unit->movementLeft, c.leftAfter) << c.cost;
        EXPECT_EQ((m.unit->characteristics & kCharFiredMark) != 0, c.firedMark) << c.cost;
        EXPECT_NE(m.unit->characteristics & kCharMovedThisPhase, 0u);
        EXPECT_EQ(m.unit->characteristics & kCharGarrisonMark, 0u);
    }
}

// Here -2 signals that no charge was made and is not a movement figure. Attrition is requested, so
// the unchanged readiness shows that the state check also stops the wear.
TEST(SpendMovement, OutsidePlayChargesNothingAndWearsNothing)
{
    for (int state : {kStateMapEditor, kStateDeploymentEditor, kStateReplay}) {
        Marcher m;
        programState = state;
        EXPECT_EQ(spendMovement(m.unit, 12, kFoot, 10, true), -2);
        EXPECT_EQ(m.unit->movementLeft, 20);
        EXPECT_EQ(m.unit->readiness, 100);
        EXPECT_EQ(m.unit->characteristics, kCharGarrisonMark);
    }
}

// Five of 20 points cost a motorized unit 2 readiness and a foot unit 5, so wear in any land class
// shows as a value below 100.
TEST(SpendMovement, OnlyLandClassesWearDownAndOnlyWhenAsked)
{
    struct Case {
        int movementClass;
        bool withAttrition;
        bool wears;
    };
    const Case cases[] = {{1, true, true},  {kFoot, true, true}, {3, true, true}, {kMotorized, true, true},
                          {kFoot, false, false}, {7, true, false}, {11, true, false}, {13, true, false}};
    for (const Case& c : cases) {
        Marcher m;
        spendMovement(m.unit, 5, c.movementClass, 20, c.withAttrition);
        EXPECT_EQ(m.unit->readiness < 100, c.wears) << c.movementClass;
    }
}

// The factor m starts at 1 and doubles for each of three things: class 2 or 3, night, and a routed
// or retreated status. A motorized unit by day loses 2.5, cut to 2, while foot retreating at night
// has 2 x 2 x 2 = 8 and loses 20.
TEST(MarchAttrition, ReadinessLossGrowsWithFootNightAndRetreat)
{
    // 5 of 20 points: x = 250 x m, so the loss is 2.5 x m rounded down.
    struct Case {
        int movementClass;
        bool night;
        int status;
        int loss;
    };
    const Case cases[] = {
        {kMotorized, false, kStatusMoving, 2},
        {kFoot, false, kStatusMoving, 5},
        {3, false, kStatusMoving, 5},
        {kFoot, true, kStatusMoving, 10},
        {kMotorized, true, kStatusRouted, 10},
        {kFoot, true, kStatusRetreated, 20},  // m = 8
    };
    for (const Case& c : cases) {
        Marcher m;
        if (c.night)
            scenarioCalendar.startHour = 0;
        m.unit->status = static_cast<std::uint32_t>(c.status);
        marchAttrition(m.unit, 5, c.movementClass);
        EXPECT_EQ(m.unit->readiness, 100 - c.loss) << c.movementClass << " " << c.night << " " << c.status;
    }
}

TEST(MarchAttrition, ReadinessKeepsItsFloorAndTheRateRules)
{
    // Taking 20 from 40 would leave 20, but the result is held at the scenario's minimum
    // readiness.
    Marcher m;
    m.unit->readiness = 40;
    marchAttrition(m.unit, 20, kFoot);  // a loss of 20
    EXPECT_EQ(m.unit->readiness, scenarioVariables.minimumReadiness);

    Marcher tiny;
    marchAttrition(tiny.unit, 0, kMotorized);  // at least one point while the rate is 100
    EXPECT_EQ(tiny.unit->readiness, 99);

    // A rate of 0 switches the loss off entirely, including the minimum of one point seen above.
    Marcher off;
    scenarioVariables.supplyReadinessRate = 0;
    marchAttrition(off.unit, 20, kFoot);
    EXPECT_EQ(off.unit->readiness, 100);
}

// Each point spent costs one supply here, so 7 points leave 93. With only 3 in stock, 20 points
// would give -17, and the result stops at 1. A rate of 0 leaves supply untouched.
TEST(MarchAttrition, SupplyFallsByRoadStepsAndNeverBelowOne)
{
    Marcher m;
    marchAttrition(m.unit, 7, kFoot);
    EXPECT_EQ(m.unit->supply, 93);  // road cost 1: the rounding coin is always 0

    Marcher low;
    low.unit->supply = 3;
    marchAttrition(low.unit, 20, kFoot);
    EXPECT_EQ(low.unit->supply, 1);

    Marcher off;
    scenarioVariables.supplyMovementRate = 0;
    marchAttrition(off.unit, 7, kFoot);
    EXPECT_EQ(off.unit->supply, 100);
}

// Half is rounded down: 10 rifles lose 5, 3 tanks lose 1 and a single truck loses none. The lost
// items go to the pool's available count when the unit is in supply and to its inventory
// otherwise.
TEST(MarchAttrition, SlotsLoseAtMostHalfAndTheLossGoesToThePool)
{
    // A long march on a tiny allowance: the share lost is far above half of every slot.
    for (bool inSupply : {false, true}) {
        Marcher m;
        m.unit->fullMovement = 1;
        m.unit->characteristics = inSupply ? kCharInSupply : 0;
        ScenarioBuilder::giveSlots(m.unit, {{kEqRifle, 10}, {kEqTruck, 1}, {kEqTank, 3}});
        // The pools are emptied on each pass so that the 5 rifles lost in the first are not
        // counted in the second, which expects an inventory of 0.
        replacementPools[0][kEqRifle] = {};
        replacementPools[0][kEqTank] = {};
        marchAttrition(m.unit, 1000, kFoot);
        EXPECT_EQ(m.unit->slots[0].number, 5);
        EXPECT_EQ(m.unit->slots[1].number, 1);  // a lone item never falls out
        EXPECT_EQ(m.unit->slots[2].number, 2);
        const ReplacementNode& rifles = replacementPools[0][kEqRifle];
        EXPECT_EQ(inSupply ? rifles.available : rifles.inventory, 5) << inSupply;
        EXPECT_EQ(inSupply ? rifles.inventory : rifles.available, 0) << inSupply;
        EXPECT_EQ(inSupply ? replacementPools[0][kEqTank].available : replacementPools[0][kEqTank].inventory, 1);
    }
}

// Even the largest factor gives 13 x 1 x 100 = 1300 against 4000, which is 0 in whole numbers.
// Only the chance term can then take an item, hence a lower bound of 199 instead of an exact
// count.
TEST(MarchAttrition, AShortMarchOfAProficientUnitLosesNoEquipment)
{
    Marcher m;
    m.unit->proficiency = 100;
    ScenarioBuilder::giveSlots(m.unit, {{kEqRifle, 200}});
    marchAttrition(m.unit, 1, kFoot);
    // q = 9..13 x 1 x 100 / (20 x 200) = 0; the chance term moves the count by at most one.
    EXPECT_GE(m.unit->slots[0].number, 199);
}

}  // namespace
