// Tests of boarding trains, ships and aircraft, whether a unit may come off, helicopter lift and
// the capacity bookkeeping.
#include "model/transport.h"

#include <gtest/gtest.h>

#include "model/equipment_queries.h"
#include "model/formation_table.h"
#include "model/hex_map.h"
#include "model/hex_stack_queries.h"
#include "model/hex_stacks.h"
#include "model/lift_log.h"
#include "model/scenario_state.h"
#include "model/terrain_tile.h"
#include "model/transport_fixture.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"

namespace {

using namespace zarvonne::test;

using Transport = TransportTest;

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
        // Undoes the previous case: formation state back to 1, rail capacity back to 1000 and a
        // new unit, so that a refusal comes from the change under test. The change has to be
        // applied after it.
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
    // Boarding sets a new full movement and keeps the share, not the points: 30 of 50 is 60
    // percent, so a full movement of 40 would leave 24.
    EXPECT_EQ(unit->movementLeft, 60 * unit->fullMovement / 100);
    EXPECT_TRUE(isTransportLocked(unit));
    EXPECT_EQ(boardTrain(nullUnit), 0);
}

TEST_F(Transport, AnAttackOrderGivesWayToShips)
{
    // The low 16 bits hold the current status, the high 16 the previous one. The attack order is
    // replaced without becoming the previous status, which stays at defending.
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
    // Entry 1 is the capacity left, entry 0 the ceiling. The weight is taken off by hand in place
    // of boarding, so the first release fills entry 1 up to 1000 and the second has nothing to
    // add.
    forceVariables.globalAircap[0][1] -= sumEquipmentValue(unit, kTransportAir);
    releaseTransportCapacity(unit);
    EXPECT_EQ(forceVariables.globalAircap[0][1], 1000);
    releaseTransportCapacity(unit);  // never above Initial
    EXPECT_EQ(forceVariables.globalAircap[0][1], 1000);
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
    // An embarked unit not yet committed may come off, even at sea over deep water. Once
    // committed, one lifted by helicopter still may over open ground but not over deep water, and
    // one at sea or on a train may not.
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
    // The log is global, so it is emptied for the count of 1 below to mean this lift.
    liftLog.count = 0;
    const int available = useHelicopterLift(helicopters, 0);
    ASSERT_GT(available, 0);
    EXPECT_EQ(helicopters->movementLeft, 10);  // asking spends nothing
    // The call returns the lift on offer before the amount is spent, so this one still answers
    // available and the next query available - 1. Spending 1 takes the whole 10 movement points,
    // yet the rest of the lift stays on offer.
    EXPECT_EQ(useHelicopterLift(helicopters, 1), available);
    EXPECT_EQ(liftLog.count, 1);
    EXPECT_EQ(liftLog.entries[0].amount, 1);
    EXPECT_EQ(helicopters->movementLeft, 0);
    EXPECT_EQ(useHelicopterLift(helicopters, 0), available - 1);
}

}  // namespace
