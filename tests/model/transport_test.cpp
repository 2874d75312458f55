// Tests of boarding trains, ships and aircraft, disembarking and the capacity bookkeeping.
#include "model/transport.h"

#include <gtest/gtest.h>

#include "engine/disembarking.h"
#include "model/equipment_queries.h"
#include "model/formation_table.h"
#include "model/hex_map.h"
#include "model/hex_stack_queries.h"
#include "model/hex_stacks.h"
#include "model/lift_log.h"
#include "model/scenario_state.h"
#include "model/terrain_tile.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"
#include "figures_fixture.h"
#include "support/scenario_builder.h"

namespace {

using namespace zarvonne::test;

class Transport : public ::testing::Test {
protected:
    ScenarioBuilder builder;
    CUnitType* unit = nullptr;

    void SetUp() override
    {
        installFixtureEquipment();
        builder.feature(5, 5, kFeatureRail);
        builder.conditionFlags(5, 5, kHexAnchorage | kHexAirfield);
        formationTable[0][0].state = 1;
        unit = addInfantry(5, 5);
        scenarioVariables.roadCost = 1;
        scenarioCalendar.turnLength = 5;
        scenarioEnvironment.scale = 9;
        forceVariables.forceMoveBias[0] = 100;
        for (int f = 0; f < 2; ++f)
            for (auto* cap : {forceVariables.globalRailcap[f], forceVariables.globalSeacap[f], forceVariables.globalAircap[f]}) {
                cap[0] = 1000;
                cap[1] = 1000;
            }
    }

    CUnitType* addInfantry(int column, int row)
    {
        CUnitType* u = builder.addUnit(0, column, row, 10, 9);
        giveSlots(u, {{kRifle, 9}, {kTruck, 2}});
        builder.inFormation(u, 0);
        u->readiness = 100;
        u->supply = 100;
        return u;
    }
};

TEST_F(Transport, BoardingTests)
{
    ASSERT_TRUE(isGroundUnit(unit));
    EXPECT_TRUE(canBoardTrain(unit));
    EXPECT_TRUE(canBoardShips(unit));

    struct Case {
        const char* what;
        void (*change)(CUnitType*);
        bool train;
    };
    const Case cases[] = {
        {"committed", [](CUnitType* u) { u->characteristics |= kCharCommitted; }, false},
        {"committed but retreated", [](CUnitType* u) { u->characteristics |= kCharCommitted; u->status = kStatusRetreated; }, true},
        {"formation in reserve", [](CUnitType*) { formationTable[0][0].state = 3; }, false},
        {"no rail capacity", [](CUnitType*) { forceVariables.globalRailcap[0][1] = 0; }, false},
        {"already on a train", [](CUnitType* u) { u->status = kStatusOnTrain; }, false},
        {"game over", [](CUnitType*) { scenarioVariables.scenarioIsOver = 1; }, false},
    };
    for (const Case& c : cases) {
        SetUp();
        c.change(unit);
        EXPECT_EQ(canBoardTrain(unit), c.train) << c.what;
    }
}

TEST_F(Transport, BoardingKeepsTheShareOfMovement)
{
    unit->fullMovement = 50;
    unit->movementLeft = 30;  // 60 percent
    const int weight = sumEquipmentValue(unit, kTransportRailSea);
    EXPECT_EQ(boardTrain(unit), weight);
    EXPECT_EQ(unitStatus(unit), kStatusOnTrain);
    EXPECT_EQ(forceVariables.globalRailcap[0][1], 1000 - weight);
    EXPECT_GT(unit->fullMovement, 0);
    EXPECT_EQ(unit->movementLeft, 60 * unit->fullMovement / 100);
    EXPECT_TRUE(isTransportLocked(unit));

    disembarkUnit(unit, true);
    EXPECT_EQ(unitStatus(unit), kStatusMobile);
    EXPECT_EQ(forceVariables.globalRailcap[0][1], 1000);
    EXPECT_EQ(boardTrain(nullUnit), 0);
}

TEST_F(Transport, AnAttackOrderGivesWayToShips)
{
    unit->status = (kStatusDefending << 16) | kStatusAttack;
    boardShips(unit);
    EXPECT_EQ(unitStatus(unit), kStatusAtSea);
    EXPECT_EQ(previousUnitStatus(unit), kStatusDefending);
}

TEST_F(Transport, AirReleaseGivesBackWhatBoardingTook)
{
    forceVariables.globalAircap[0][0] = 1000;
    forceVariables.globalAircap[0][1] = 1000;
    unit->status = kStatusAirTransported;
    forceVariables.globalAircap[0][1] -= sumEquipmentValue(unit, kTransportAir);
    releaseTransportCapacity(unit);
    EXPECT_EQ(forceVariables.globalAircap[0][1], 1000);
    releaseTransportCapacity(unit);  // never above Initial
    EXPECT_EQ(forceVariables.globalAircap[0][1], 1000);
}

TEST_F(Transport, HelicopterLandingKeepsHalf)
{
    unit->status = kStatusHelicopterLifted;
    disembarkUnit(unit, false);
    EXPECT_EQ(unitStatus(unit), kStatusMobile);
    EXPECT_EQ(unit->movementLeft, 50 * unit->fullMovement / 100);
}

TEST_F(Transport, HelicopterLandingTakesTheHexOrGoesBackToTheLiftOrigin)
{
    // Lift from (2, 2), force 0's ground, to (8, 8).
    struct Case {
        const char* name;
        int icon;
        int landingOwner;
        bool deepWater;
        bool stays;
    };
    const Case cases[] = {
        {"infantry on enemy ground", 10, 1, false, true},
        {"headquarters on enemy ground", 1, 1, false, false},
        {"headquarters on own ground", 1, 0, false, true},
        {"infantry on deep water", 10, 1, true, false},
    };
    for (const Case& c : cases) {
        ScenarioBuilder fresh;
        installFixtureEquipment();
        fresh.owner(2, 2, 0).owner(8, 8, c.landingOwner);
        if (c.deepWater)
            fresh.feature(8, 8, kFeatureDeepWater);
        formationTable[0][0].state = 1;
        CUnitType* lifted = fresh.addUnit(0, 8, 8, c.icon, 9);
        giveSlots(lifted, {{kRifle, 9}});
        fresh.inFormation(lifted, 0);
        liftOrigin = {2, 2, 0};
        replaceUnitStatus(lifted, kStatusHelicopterLifted);
        lifted->characteristics |= kCharCommitted;

        disembarkUnit(lifted, false);
        EXPECT_EQ(unitStatus(lifted), kStatusMobile) << c.name;
        EXPECT_EQ(lifted->column, c.stays ? 8 : 2) << c.name;
        EXPECT_EQ(lifted->row, c.stays ? 8 : 2) << c.name;
        EXPECT_EQ(hexOwner(8, 8), c.stays ? 0 : c.landingOwner) << c.name;
        EXPECT_NE(terrainGrid[hexIndex(8, 8)].sideMarks & 0x05, 0) << c.name << ": spotted on landing";
    }
}

TEST_F(Transport, ComingOffTheSeaSpotsTheHexAndLeavingATrainDoesNot)
{
    struct Case {
        int status;
        bool spots;
    };
    for (const Case c : {Case{kStatusAtSea, true}, Case{kStatusOnTrain, false}}) {
        CUnitType* u = addInfantry(12, 12);
        terrainGrid[hexIndex(12, 12)].sideMarks = 0;
        replaceUnitStatus(u, c.status);
        disembarkUnit(u, false);
        EXPECT_EQ(unitStatus(u), kStatusMobile) << c.status;
        EXPECT_EQ(terrainGrid[hexIndex(12, 12)].sideMarks & 0x05, c.spots ? 0x05 : 0) << c.status;
        liftUnitFromHex(u, false, false);
    }
}

TEST_F(Transport, HelicopterLandingOnAnEnemyStackAssaultsIt)
{
    builder.owner(2, 2, 0).owner(9, 9, 1);
    CUnitType* lifted = addInfantry(9, 9);
    CUnitType* defender = builder.addUnit(1, 9, 9);
    ASSERT_EQ(lifted->next, getUnitIndex(defender));
    liftOrigin = {2, 2, 0};
    replaceUnitStatus(lifted, kStatusHelicopterLifted);
    lifted->emphasis = 0;

    disembarkUnit(lifted, false);
    EXPECT_EQ(lifted->emphasis, 2);
    EXPECT_NE(terrainGrid[hexIndex(9, 9)].turnState & 0x02, 0) << "attacked this turn";
    // Either it drove the defenders out and holds the hex, or it is off it.
    const bool holds = lifted->column == 9 && lifted->row == 9;
    if (holds) {
        EXPECT_EQ(hexOwner(9, 9), 0);
        EXPECT_FALSE(isUnitOnMap(defender) && defender->column == 9 && defender->row == 9);
    } else {
        EXPECT_EQ(hexOwner(9, 9), 1);
    }
}

TEST_F(Transport, CanDisembark)
{
    builder.feature(7, 7, kFeatureDeepWater);
    struct Case {
        const char* name;
        int status;
        bool committed;
        bool onWater;
        bool can;
    };
    const Case cases[] = {
        {"not embarked", kStatusDefending, false, false, false},
        {"lifted, not committed", kStatusHelicopterLifted, false, false, true},
        {"lifted and committed, open ground", kStatusHelicopterLifted, true, false, true},
        {"lifted and committed, deep water", kStatusHelicopterLifted, true, true, false},
        {"at sea, not committed", kStatusAtSea, false, true, true},
        {"at sea and committed", kStatusAtSea, true, true, false},
        {"on a train and committed", kStatusOnTrain, true, false, false},
    };
    for (const Case& c : cases) {
        CUnitType* u = addInfantry(c.onWater ? 7 : 5, c.onWater ? 7 : 5);
        replaceUnitStatus(u, c.status);
        if (c.committed)
            u->characteristics |= kCharCommitted;
        EXPECT_EQ(canDisembark(u), c.can) << c.name;
    }
}

TEST_F(Transport, HelicopterLiftIsSpentAndLogged)
{
    CUnitType* helicopters = builder.addUnit(0, 6, 6);
    giveSlots(helicopters, {{kHeli, 4}});
    builder.inFormation(helicopters, 0);
    helicopters->movementLeft = 10;
    liftLog.count = 0;
    const int available = useHelicopterLift(helicopters, 0);
    ASSERT_GT(available, 0);
    EXPECT_EQ(helicopters->movementLeft, 10);  // asking spends nothing
    EXPECT_EQ(useHelicopterLift(helicopters, 1), available);
    EXPECT_EQ(liftLog.count, 1);
    EXPECT_EQ(liftLog.entries[0].amount, 1);
    EXPECT_EQ(helicopters->movementLeft, 0);
    EXPECT_EQ(useHelicopterLift(helicopters, 0), available - 1);
}

}  // namespace
