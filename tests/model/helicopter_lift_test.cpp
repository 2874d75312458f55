// Tests of helicopter lift within reach: the rings, spending nearest first, the log, giving back.
#include "model/helicopter_lift.h"

#include <gtest/gtest.h>

#include <iterator>
#include <utility>

#include "model/equipment_queries.h"
#include "model/formation_table.h"
#include "model/hex_geometry.h"
#include "model/lift_log.h"
#include "model/map_scale.h"
#include "model/scenario_state.h"
#include "model/transport.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"

namespace {

using namespace zarvonne::test;

class HelicopterLift : public ::testing::Test {
protected:
    void SetUp() override
    {
        builder.equipScenario();
        scenarioEnvironment.scale = 10;  // 100 km a hex: the reach of 200 km is 2 hexes
        ASSERT_EQ(scaledRange(200), 2);
        rider = unitWith(0, 5, 5, kEqRifle, 10);
        need = sumEquipmentValue(rider, kTransportHelicopter);
        ASSERT_GT(need, 0);
    }
    CUnitType* unitWith(int force, int column, int row, int type, int items)
    {
        CUnitType* unit = builder.addUnit(force, column, row);
        ScenarioBuilder::giveSlots(unit, {{type, items}});
        builder.inFormation(unit, 0);
        formationTable[force][0].state = 1;
        return unit;
    }
    // Helicopters offering exactly `lift`.
    CUnitType* helicoptersAt(int force, int column, int row, int items)
    {
        CUnitType* unit = unitWith(force, column, row, kEqHeli, items);
        unit->liftUsed = 0;
        return unit;
    }
    ScenarioBuilder builder;
    CUnitType* rider = nullptr;
    int need = 0;
};

TEST_F(HelicopterLift, ReachNeedsEnoughLiftWithinTwoHexes)
{
    struct Case {
        int column;  // helicopters in row 5
        int force;
        bool reached;
    };
    const Case cases[] = {
        {5, 0, true},   // same hex
        {7, 0, true},   // exactly at the reach
        {8, 0, false},  // one hex beyond
        {6, 1, false},  // the other force's helicopters
    };
    for (const Case& c : cases) {
        ScenarioBuilder fresh;
        builder = fresh;
        SetUp();
        helicoptersAt(c.force, c.column, 5, 100);
        EXPECT_EQ(helicopterReach(rider), c.reached ? 2 : 0) << "column " << c.column;
    }
}

TEST_F(HelicopterLift, UnitWithoutLiftWeightHasNoReach)
{
    helicoptersAt(0, 6, 5, 100);
    CUnitType* empty = unitWith(0, 5, 6, kEqRifle, 0);
    EXPECT_EQ(helicopterReach(empty), 0);
}

TEST_F(HelicopterLift, ReachCountsTheWholeStackBehindAFriendlyHead)
{
    // One helicopter item is not enough alone; the stack's lift together is.
    const int perItem = useHelicopterLift(helicoptersAt(0, 6, 5, 1), 0);
    ASSERT_GT(perItem, 0);
    const int items = need / perItem + 1;
    for (int i = 1; i < items; ++i)
        helicoptersAt(0, 6, 5, 1);
    EXPECT_EQ(helicopterReach(rider), 2);
    EXPECT_GE(scanRadiusForStrength(5, 5, 0, need), need);
}

TEST_F(HelicopterLift, SpendingTakesTheNearestFirstAndReleaseGivesItBack)
{
    CUnitType* near = helicoptersAt(0, 6, 5, 100);
    CUnitType* far = helicoptersAt(0, 7, 5, 100);
    spendHelicopterLift(rider);
    EXPECT_EQ(liftLog.count, 1);
    EXPECT_EQ(liftLog.entries[0].unit, getUnitIndex(near));
    EXPECT_EQ(near->liftUsed, need);
    EXPECT_EQ(far->liftUsed, 0);
    releaseHelicopterLift();
    EXPECT_EQ(near->liftUsed, 0);
    EXPECT_EQ(liftLog.count, 1);  // the log stays
}

TEST_F(HelicopterLift, SpendingWalksTheRingsNearestFirstColumnsThenRows)
{
    // Single helicopters all around the rider at (5, 5), each too small alone; the log lists
    // them in the order they gave lift: the rider's hex, then ring 1 and ring 2, each by
    // ascending column and, within a column, ascending row.
    const std::pair<int, int> expected[] = {
        {5, 5},                                                  // ring 0
        {4, 4}, {4, 5}, {5, 4}, {5, 6}, {6, 4}, {6, 5},          // ring 1
        {3, 4}, {3, 6}, {5, 3}, {7, 4}, {7, 6},                  // ring 2, one hex per column
    };
    // Placed in another order, so the stacking order cannot give the answer.
    const int placement[] = {11, 3, 7, 0, 9, 5, 1, 10, 6, 2, 8, 4};
    CUnitType* helicopters[std::size(expected)] = {};
    for (int i : placement) {
        helicopters[i] = helicoptersAt(0, expected[i].first, expected[i].second, 1);
        ASSERT_EQ(hexDistance(5, 5, expected[i].first, expected[i].second), i == 0 ? 0 : i < 7 ? 1 : 2) << i;
    }
    const int perItem = useHelicopterLift(helicopters[0], 0);
    ASSERT_GT(perItem, 0);
    rider->slots[0].number = 1000;  // more than all of them together can carry
    ASSERT_GT(sumEquipmentValue(rider, kTransportHelicopter), static_cast<int>(std::size(expected)) * perItem);
    spendHelicopterLift(rider);
    ASSERT_EQ(liftLog.count, static_cast<int>(std::size(expected)));
    for (std::size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(liftLog.entries[i].unit, getUnitIndex(helicopters[i]))
            << "entry " << i << " should be " << expected[i].first << "," << expected[i].second;
}

TEST_F(HelicopterLift, TwentyFirstHelicopterGivesLiftButIsNotLogged)
{
    // 21 single helicopters in the rider's hex, each too small to cover the need alone.
    CUnitType* last = nullptr;
    for (int i = 0; i < 21; ++i)
        last = helicoptersAt(0, 5, 4, 1);
    const int perItem = useHelicopterLift(last, 0);
    rider->slots[0].number = 21 * perItem;  // need grows with the items
    need = sumEquipmentValue(rider, kTransportHelicopter);
    ASSERT_GE(need, 21 * perItem);
    spendHelicopterLift(rider);
    EXPECT_EQ(liftLog.count, 20);
    EXPECT_GT(last->liftUsed, 0);
    releaseHelicopterLift();
    EXPECT_GT(last->liftUsed, 0);  // never given back
}

TEST_F(HelicopterLift, BoardingMakesTheReachTheAllowanceAndMarksTheOrigin)
{
    helicoptersAt(0, 6, 5, 100);
    EXPECT_TRUE(boardHelicopters(rider) > 0);
    EXPECT_EQ(unitStatus(rider), kStatusHelicopterLifted);
    EXPECT_EQ(rider->fullMovement, 2);
    EXPECT_EQ(rider->movementLeft, 2);
    EXPECT_EQ(liftOrigin.column, 5);
    EXPECT_EQ(liftOrigin.row, 5);
    EXPECT_EQ(liftLog.count, 1);
}

TEST_F(HelicopterLift, ArmourStaysBehindInThePool)
{
    CUnitType* mixed = unitWith(0, 3, 3, kEqRifle, 10);
    ScenarioBuilder::giveSlots(mixed, {{kEqRifle, 10}, {kEqTank, 4}});
    const int before = replacementPools[0][kEqTank].available;
    dropUnliftableEquipment(mixed, 3);
    EXPECT_EQ(mixed->slots[1].number, 0);
    EXPECT_EQ(mixed->slots[0].number, 10);
    EXPECT_EQ(replacementPools[0][kEqTank].available, before + 4);
}

}  // namespace

TEST(DropUnliftableEquipment, TransportsStayAsFarAsTheStaticItemsNeedThem)
{
    // Slots: static guns, then two transport slots; the guns need `need` transports.
    struct Case {
        const char* what;
        int guns;
        int firstTrucks;
        int secondTrucks;
        int firstLeft;
        int secondLeft;
    } cases[] = {
        {"no static items: the first transport slot goes, the next stays", 0, 5, 5, 0, 5},
        {"a slot short of the need keeps all and the next keeps the rest of the need", 7, 5, 5, 5, 2},
        {"the first slot covers the need exactly", 5, 5, 5, 5, 5},
        {"the first slot covers more than the need", 3, 5, 5, 3, 5},
    };
    for (const Case& c : cases) {
        ScenarioBuilder b;
        b.equipScenario();
        setEquipmentFlag(equipmentTable[kEqTruck], EquipmentFlag::Transport, true);
        setEquipmentFlag(equipmentTable[kEqGun], EquipmentFlag::Static, true);
        CUnitType* unit = b.addUnit(0, 3, 3);
        ScenarioBuilder::giveSlots(unit, {{kEqGun, c.guns}, {kEqTruck, c.firstTrucks}, {kEqTruck, c.secondTrucks}});
        const int before = replacementPools[0][kEqTruck].available;
        dropUnliftableEquipment(unit, 2);
        EXPECT_EQ(unit->slots[1].number, c.firstLeft) << c.what;
        EXPECT_EQ(unit->slots[2].number, c.secondLeft) << c.what;
        EXPECT_EQ(replacementPools[0][kEqTruck].available,
                  before + c.firstTrucks + c.secondTrucks - c.firstLeft - c.secondLeft)
            << c.what;
    }
}
