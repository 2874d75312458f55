// Tests of giving and withdrawing attack orders and of the order queries.
#include "model/attack_order_commands.h"

#include <gtest/gtest.h>

#include "figures_fixture.h"
#include "model/attack_orders.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"
#include "opponent/opponent_state.h"
#include "support/scenario_builder.h"

namespace {

using namespace zarvonne::test;

// Gives attack orders to units of a small scenario, withdraws them, and checks the status, the
// previous status and the target hex that result. Each test starts with a rifle unit of force 0 at
// (5, 5) and with the computer-player globals set to fixed values. The later tests count standing
// nuclear orders and measure the reach of ranged support, for which they write unit, equipment and
// force data directly.
class AttackOrderCommands : public ::testing::Test {
protected:
    ScenarioBuilder builder;
    CUnitType* unit = nullptr;
    void SetUp() override
    {
        installFixtureEquipment();
        unit = builder.addUnit(0, 5, 5);
        giveSlots(unit, {{kRifle, 9}});
        computerSides = 2;
        computerPlayerActing = 0;
    }
};

// The last argument of the order picks the attack: 10 gives kStatusAttack and 11
// kStatusLimitedAttack. Aborting with true brings back the status held before the order, while
// false makes the unit mobile and empties the previous status.
TEST_F(AttackOrderCommands, OrderKeepsThePreviousStatusAndAbortRestoresIt)
{
    setUnitAttackTarget(unit, 6, 5, 10);
    EXPECT_EQ(unitStatus(unit), kStatusAttack);
    EXPECT_EQ(previousUnitStatus(unit), kStatusDefending);
    EXPECT_EQ(unit->targetColumn, 6);

    abortUnitAttack(unit, true);
    EXPECT_EQ(unitStatus(unit), kStatusDefending);
    // Withdrawing also clears the target, with kOffMap as the mark for no target.
    EXPECT_EQ(unit->targetColumn, kOffMap);

    setUnitAttackTarget(unit, 6, 5, 11);
    EXPECT_EQ(unitStatus(unit), kStatusLimitedAttack);
    EXPECT_EQ(previousUnitStatus(unit), kStatusDefending);
    abortUnitAttack(unit, false);
    EXPECT_EQ(unitStatus(unit), kStatusMobile);
    EXPECT_EQ(previousUnitStatus(unit), 0);
}

// A unit on a train keeps its status when ordered to attack; only the target hex changes. The
// target (7, 8) is not next to the unit's hex (5, 5).
TEST_F(AttackOrderCommands, TransportedUnitsOnlyStoreTheTarget)
{
    unit->status = kStatusOnTrain;
    setUnitAttackTarget(unit, 7, 8, 10);
    EXPECT_EQ(unitStatus(unit), kStatusOnTrain);
    EXPECT_EQ(unit->targetColumn, 7);
    EXPECT_EQ(unit->targetRow, 8);
}

TEST_F(AttackOrderCommands, ComputerSupportUnitsAttackLimited)
{
    CUnitType* support = builder.addUnit(0, 4, 4);
    giveSlots(support, {{kGun, 4}});
    // If the gun alone does not make the unit a support unit, the icon does; the assertion below
    // makes sure that the cases test the intended class.
    if (!isSupportOrDefensiveUnit(support))
        support->iconId = 0;  // headquarters
    ASSERT_TRUE(isSupportOrDefensiveUnit(support));
    struct Case {
        int computerSides, status;
    };
    // Both rounds ask for order 10. With computerSides at 0 the support unit gets the limited
    // attack instead, with 2 it gets the full one.
    for (const Case& c : {Case{0, kStatusLimitedAttack}, Case{2, kStatusAttack}}) {
        // The status is reset because the previous round left an attack, which would otherwise
        // become the previous status checked below.
        support->status = kStatusDefending;
        computerSides = c.computerSides;
        setUnitAttackTarget(support, 5, 4, 10);
        EXPECT_EQ(unitStatus(support), c.status) << c.computerSides;
        EXPECT_EQ(previousUnitStatus(support), kStatusDefending);
    }
}

// Of the four units with a nuclear status only the first counts: the others are off the map,
// without equipment, or hold it in the upper half of the status word.
TEST_F(AttackOrderCommands, NuclearOrdersCounted)
{
    unit->status = kStatusNuclearAttack;
    CUnitType* offMap = builder.addUnitOffMap(0);
    offMap->status = kStatusNuclearAttack;
    CUnitType* empty = builder.addUnit(0, 3, 3);
    giveSlots(empty, {});
    empty->status = kStatusNuclearAttack;
    CUnitType* high = builder.addUnit(0, 3, 3);
    high->status = kStatusNuclearAttack << 16 | kStatusDefending;
    EXPECT_EQ(countNuclearAttackOrders(0), 1);
    EXPECT_EQ(countNuclearAttackOrders(1), 0);
    EXPECT_EQ(countNuclearAttackOrders(2), 0);
}

// A plane with range 0 still reaches 1 hex. The refuelling figures are compared in pairs, 10 with
// 25 and 0 with 1, and must give equal reach within each pair; the two pairs are not compared with
// each other.
TEST_F(AttackOrderCommands, SupportReachAndRefuelling)
{
    CUnitType* planes = builder.addUnit(0, 2, 2, 40);  // an air icon
    giveSlots(planes, {{kPlane, 2}});
    ASSERT_TRUE(isAirUnit(planes));
    equipmentTable[kPlane].ARTY_RNG = 0;
    EXPECT_EQ(unitRangedSupportReach(planes), 1);
    equipmentTable[kPlane].ARTY_RNG = 10;
    setEquipmentFlag(equipmentTable[kPlane], EquipmentFlag::InFlightRefueling, true);
    forceVariables.forceAirRefuel[0] = 10;
    const int ten = unitRangedSupportReach(planes);
    forceVariables.forceAirRefuel[0] = 25;
    EXPECT_EQ(unitRangedSupportReach(planes), ten);
    forceVariables.forceAirRefuel[0] = 0;
    const int one = unitRangedSupportReach(planes);
    forceVariables.forceAirRefuel[0] = 1;
    EXPECT_EQ(unitRangedSupportReach(planes), one);
    // A maxRange of 0 takes away all reach, although the equipment still has range 10 and the
    // refuelling flag.
    planes->maxRange = 0;
    EXPECT_EQ(unitRangedSupportReach(planes), 0);
    EXPECT_EQ(unitRangedSupportReach(unit), 0);
}

}  // namespace
