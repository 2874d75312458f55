// Tests of the order queries: standing nuclear strikes and the reach of ranged support.
#include "model/attack_order_queries.h"

#include <gtest/gtest.h>

#include "model/figures_fixture.h"
#include "model/scenario_state.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"

namespace {

using namespace zarvonne::test;

// Checks two read-only queries on a small scenario: how many nuclear strikes a force has standing,
// and how far a unit's ranged support reaches. Each test starts with a rifle unit of force 0 at
// (5, 5), adds units of its own and writes their status, equipment and range directly before
// asking.
class AttackOrderQueries : public ::testing::Test {
protected:
    ScenarioBuilder builder;
    CUnitType* unit = nullptr;
    void SetUp() override
    {
        installFixtureEquipment();
        unit = builder.addUnit(0, 5, 5);
        giveSlots(unit, {{kRifle, 9}});
    }
};

TEST_F(AttackOrderQueries, NuclearOrdersCounted)
{
    unit->status = kStatusNuclearAttack;
    CUnitType* offMap = builder.addUnitOffMap(0);
    offMap->status = kStatusNuclearAttack;
    CUnitType* empty = builder.addUnit(0, 3, 3);
    giveSlots(empty, {});
    empty->status = kStatusNuclearAttack;
    CUnitType* high = builder.addUnit(0, 3, 3);
    // The shift binds tighter than the or, so the nuclear status lands in the upper 16 bits and
    // Defending in the lower; this unit adds nothing to the count.
    high->status = kStatusNuclearAttack << 16 | kStatusDefending;
    EXPECT_EQ(countNuclearAttackOrders(0), 1);
    EXPECT_EQ(countNuclearAttackOrders(1), 0);
    // The count for a force number of 2 is 0, like that of force 1, which has no such orders.
    EXPECT_EQ(countNuclearAttackOrders(2), 0);
}

TEST_F(AttackOrderQueries, SupportReachAndRefuelling)
{
    CUnitType* planes = builder.addUnit(0, 2, 2, 40);  // an air icon
    giveSlots(planes, {{kPlane, 2}});
    ASSERT_TRUE(isAirUnit(planes));
    equipmentTable[kPlane].ARTY_RNG = 0;
    EXPECT_EQ(unitRangedSupportReach(planes), 1);
    equipmentTable[kPlane].ARTY_RNG = 10;
    setEquipmentFlag(equipmentTable[kPlane], EquipmentFlag::InFlightRefueling, true);
    // Refuelling at 10 and at 25 must give the same reach, as must 0 and 1 further down; the reach
    // itself is not fixed here.
    forceVariables.forceAirRefuel[0] = 10;
    const int ten = unitRangedSupportReach(planes);
    forceVariables.forceAirRefuel[0] = 25;
    EXPECT_EQ(unitRangedSupportReach(planes), ten);
    forceVariables.forceAirRefuel[0] = 0;
    const int one = unitRangedSupportReach(planes);
    forceVariables.forceAirRefuel[0] = 1;
    EXPECT_EQ(unitRangedSupportReach(planes), one);
    planes->maxRange = 0;
    EXPECT_EQ(unitRangedSupportReach(planes), 0);
    // The rifle unit has no ranged support, so its reach is 0.
    EXPECT_EQ(unitRangedSupportReach(unit), 0);
}

}  // namespace
