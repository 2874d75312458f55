// Tests of the movement figures: speed ratings, transport share, stacking, time scale, digging in
// and the move step during a battle.
#include "model/movement_figures.h"

#include <gtest/gtest.h>

#include "model/hex_map.h"
#include "base/game_host.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"
#include "model/figures_fixture.h"

namespace {

using namespace zarvonne::test;

// Figures worked out by hand are compared with the results for small units built from the fixture
// equipment, which is installed again before each test. A unit's slots are often refilled between
// checks, so each expectation belongs to the latest refill. Turn length, map scale and the terrain
// grid are globals, and a test sets the ones its figure depends on before the call.
class MovementFigures : public ::testing::Test {
protected:
    void SetUp() override { installFixtureEquipment(); }
    ScenarioBuilder builder;
};

TEST_F(MovementFigures, GroundSpeedAndTransportShare)
{
    CUnitType* unit = builder.addUnit(0, 2, 2);
    giveSlots(unit, {{kTruck, 10}, {kRifle, 40}});
    // The divisor is the 40 riflemen, not all 50 items: (11200 + 8400) / 40 = 490.
    EXPECT_EQ(groundSpeedRating(unit), 490);  // ((10 + 10) * 560 + 30 * 280) / 40
    EXPECT_EQ(transportPercent(unit), 100);
    giveSlots(unit, {{kTruck, 10}, {kGun, 5}});
    // Guns over 100 kg of shell need two tows: min(15 - 10, 30) * 100 / 15.
    EXPECT_EQ(transportPercent(unit), 33);
    giveSlots(unit, {{kFixedGun, 3}});
    EXPECT_EQ(groundSpeedRating(unit), 0);
    EXPECT_EQ(transportPercent(unit), 0);
    EXPECT_EQ(groundSpeedRating(nullUnit), 0);
}

TEST_F(MovementFigures, NavalSpeedCountsOneDamagedItem)
{
    navalClassTable[7] = NavalClassRecord{"Own", 1.0f, 1.0f, 1, 1.0f, 21};
    // For a ship, WEIGHT selects the row of navalClassTable, so 7 points at the record with speed
    // 21 set above.
    equipmentTable[kShip].WEIGHT = 7;
    CUnitType* ship = builder.addUnit(0, 2, 2, 75);
    ship->slots[0] = {kShip, 1, 1, 50};
    EXPECT_EQ(averageNavalSpeed(ship), 11);  // ceil(21 * 50 * 0.01)
    ship->slots[0] = {kShip, 3, 3, 50};
    // Damage slows one ship of the slot and the other two keep their full 21 each: 53 / 3 gives 17
    // in whole numbers.
    EXPECT_EQ(averageNavalSpeed(ship), (11 + 42) / 3);
}

TEST_F(MovementFigures, StackingSize)
{
    EXPECT_EQ(equipmentStackSize(kTruck, 10), 1200);
    EXPECT_EQ(equipmentStackSize(kShip, 2), 2000);
    EXPECT_EQ(equipmentStackSize(kTank, 0), 0);
    EXPECT_EQ(equipmentStackSize(kInvalid, 4), 160);  // weight 0: the count itself
}

TEST_F(MovementFigures, TimeScaleFactor)
{
    struct Case {
        int turnLength, scale;
        bool capped;
        int expected;
    };
    // On scale 2, turn lengths 3, 4 and 5 give 28, 56 and 112, and the capped form cuts 56 to 50.
    // The extreme pairs reach the limits 1 and 32765, and the codes 42 still have to give a usable
    // factor.
    const Case cases[] = {
        {4, 2, false, 56}, {4, 2, true, 50}, {0, 11, false, 1}, {8, 7, false, 32765},
        {3, 2, false, 28}, {6, 2, false, 240}, {5, 2, false, 112}, {42, 42, false, 11},
    };
    for (const Case& c : cases) {
        scenarioCalendar.turnLength = c.turnLength;
        scenarioEnvironment.scale = c.scale;
        EXPECT_EQ(computeTimeScaleFactor(c.capped), c.expected) << c.turnLength << "/" << c.scale;
    }
}

TEST_F(MovementFigures, DiggingInByMapScale)
{
    CUnitType* unit = builder.addUnit(0, 2, 2);
    giveSlots(unit, {{kDigger, 20}, {kRifle, 50}});
    scenarioEnvironment.scale = 8;  // 0.5 km: 20 * 25 / 25
    addEntrenchment(unit);
    EXPECT_EQ(terrainGrid[hexIndex(2, 2)].entrenchment, 20);
    // The gain is stored in the hex and adds up over calls, so a second identical call doubles it.
    addEntrenchment(unit);
    EXPECT_EQ(terrainGrid[hexIndex(2, 2)].entrenchment, 40);
    scenarioEnvironment.scale = 0;  // 2.5 km: divisor 62, gain at least 1
    // 20 * 25 / 62 is 8 in whole numbers, which takes the hex from 40 to 48.
    addEntrenchment(unit);
    EXPECT_EQ(terrainGrid[hexIndex(2, 2)].entrenchment, 48);
}

TEST_F(MovementFigures, BattleMovementStep)
{
    CUnitType* unit = builder.addUnit(0, 2, 2);
    unit->fullMovement = 10;
    unit->movementLeft = 10;
    EXPECT_EQ(battleMovementStep(unit, 3, 3, 3, 5.0f, 0), 5);
    // A skipped round hands back the step passed in, here 3.
    EXPECT_EQ(battleMovementStep(unit, 3, 3, 3, 2.0f, 0), 3);  // skipped this round
    unit->movementLeft = 2;  // 8 spent
    EXPECT_EQ(battleMovementStep(unit, 3, 3, 1, 9.5f, 0), 1);
    EXPECT_EQ(battleMovementStep(unit, 3, 3, 1, 9.95f, 0), 1);
    // A full allowance of 0 from a file must not divide by zero.
    unit->fullMovement = 0;
    // The step passed in comes back reduced to a byte: 300 becomes 44.
    EXPECT_EQ(battleMovementStep(unit, 3, 3, 300, 5.0f, 0), 300 & 0xFF);
    EXPECT_FALSE(headlessHost().log.empty());
}

TEST_F(MovementFigures, LargestSlotCount)
{
    CUnitType* unit = builder.addUnit(0, 2, 2);
    giveSlots(unit, {{kRifle, 3}, {kTruck, 9}});
    // The larger count sits in the second slot, so looking at the first alone would give 3.
    EXPECT_EQ(largestSlotCount(unit), 9);
    EXPECT_EQ(largestSlotCount(builder.addUnitOffMap(0)), 0);
}

}  // namespace
