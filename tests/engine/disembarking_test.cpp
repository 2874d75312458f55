// Tests of coming off a transport: a train gives back its capacity, a helicopter landing keeps half
// the movement and takes the hex, assaults an enemy stack or goes back to the lift's origin, and
// coming off the sea spots the hex.
#include "engine/disembarking.h"

#include <gtest/gtest.h>

#include "model/equipment_queries.h"
#include "model/formation_table.h"
#include "model/hex_map.h"
#include "model/hex_stack_queries.h"
#include "model/hex_stacks.h"
#include "model/lift_log.h"
#include "model/scenario_state.h"
#include "model/terrain_tile.h"
#include "model/transport.h"
#include "model/transport_fixture.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"

namespace {

using namespace zarvonne::test;

using Disembarking = TransportTest;

TEST_F(Disembarking, LeavingATrainGivesBackItsCapacity)
{
    const int weight = boardTrain(unit);
    // A weight of 0 would let both capacity checks pass without anything having been taken or
    // given back.
    ASSERT_GT(weight, 0);
    // The pool starts at 1000 and boarding takes the weight off; leaving the train must add
    // exactly the same amount again.
    ASSERT_EQ(forceVariables.globalRailcap[0][1], 1000 - weight);
    disembarkUnit(unit, true);
    EXPECT_EQ(unitStatus(unit), kStatusMobile);
    EXPECT_EQ(forceVariables.globalRailcap[0][1], 1000);
}

TEST_F(Disembarking, HelicopterLandingKeepsHalf)
{
    unit->status = kStatusHelicopterLifted;
    disembarkUnit(unit, false);
    EXPECT_EQ(unitStatus(unit), kStatusMobile);
    // Half of the full movement in whole numbers, rounded down: a full movement of 15 would leave
    // 50 * 15 / 100 = 7.
    EXPECT_EQ(unit->movementLeft, 50 * unit->fullMovement / 100);
}

TEST_F(Disembarking, HelicopterLandingTakesTheHexOrGoesBackToTheLiftOrigin)
{
    // Lift from (2, 2), force 0's ground, to (8, 8).
    struct Case {
        const char* name;
        int icon;
        int landingOwner;
        bool deepWater;
        bool stays;
    };
    // Infantry may land on enemy ground and takes it, while a headquarters needs ground of its own
    // side. Deep water turns even infantry back.
    const Case cases[] = {
        {"infantry on enemy ground", 10, 1, false, true},
        {"headquarters on enemy ground", 1, 1, false, false},
        {"headquarters on own ground", 1, 0, false, true},
        {"infantry on deep water", 10, 1, true, false},
    };
    for (const Case& c : cases) {
        // Each case gets its own board, so neither the owner of (8, 8) nor the deep water carries
        // over to the next.
        ScenarioBuilder fresh;
        installFixtureEquipment();
        fresh.owner(2, 2, 0).owner(8, 8, c.landingOwner);
        if (c.deepWater)
            fresh.feature(8, 8, kFeatureDeepWater);
        formationTable[0][0].state = 1;
        CUnitType* lifted = fresh.addUnit(0, 8, 8, c.icon, 9);
        giveSlots(lifted, {{kRifle, 9}});
        fresh.inFormation(lifted, 0);
        // Must be set before the unit disembarks: a refused landing sends the unit back to this
        // hex.
        liftOrigin = {2, 2, 0};
        replaceUnitStatus(lifted, kStatusHelicopterLifted);
        lifted->characteristics |= kCharCommitted;

        disembarkUnit(lifted, false);
        EXPECT_EQ(unitStatus(lifted), kStatusMobile) << c.name;
        EXPECT_EQ(lifted->column, c.stays ? 8 : 2) << c.name;
        EXPECT_EQ(lifted->row, c.stays ? 8 : 2) << c.name;
        // A unit that stays makes the hex its own; one that is sent back leaves the owner as it
        // was.
        EXPECT_EQ(hexOwner(8, 8), c.stays ? 0 : c.landingOwner) << c.name;
        // Holds for refused landings too: the hex is spotted even when the unit ends up back at
        // (2, 2).
        EXPECT_NE(terrainGrid[hexIndex(8, 8)].sideMarks & 0x05, 0) << c.name << ": spotted on landing";
    }
}

TEST_F(Disembarking, ComingOffTheSeaSpotsTheHexAndLeavingATrainDoesNot)
{
    struct Case {
        int status;
        bool spots;
    };
    for (const Case c : {Case{kStatusAtSea, true}, Case{kStatusOnTrain, false}}) {
        CUnitType* u = addInfantry(12, 12);
        // Cleared after the unit is placed, so that marks found later come from the disembarking
        // alone.
        terrainGrid[hexIndex(12, 12)].sideMarks = 0;
        replaceUnitStatus(u, c.status);
        disembarkUnit(u, false);
        EXPECT_EQ(unitStatus(u), kStatusMobile) << c.status;
        // Coming off the sea must set both bits of 0x05, while leaving the train must set neither.
        EXPECT_EQ(terrainGrid[hexIndex(12, 12)].sideMarks & 0x05, c.spots ? 0x05 : 0) << c.status;
        // Takes the unit off again, so that the second pass does not stack its unit on the first
        // one.
        liftUnitFromHex(u, false, false);
    }
}

TEST_F(Disembarking, HelicopterLandingOnAnEnemyStackAssaultsIt)
{
    builder.owner(2, 2, 0).owner(9, 9, 1);
    CUnitType* lifted = addInfantry(9, 9);
    CUnitType* defender = builder.addUnit(1, 9, 9);
    // Makes sure that both units share one stack, with the defender directly below the lifted
    // unit; otherwise there would be nothing to assault.
    ASSERT_EQ(lifted->next, getUnitIndex(defender));
    liftOrigin = {2, 2, 0};
    replaceUnitStatus(lifted, kStatusHelicopterLifted);
    // Starts at 0, so the 2 found afterwards was set by the landing.
    lifted->emphasis = 0;

    disembarkUnit(lifted, false);
    EXPECT_EQ(lifted->emphasis, 2);
    EXPECT_NE(terrainGrid[hexIndex(9, 9)].turnState & 0x02, 0) << "attacked this turn";
    // Either it drove the defenders out and holds the hex, or it is off it.
    const bool holds = lifted->column == 9 && lifted->row == 9;
    // The test does not fix the result of the fight, so it checks that owner and positions agree
    // with whichever result came out.
    if (holds) {
        EXPECT_EQ(hexOwner(9, 9), 0);
        // The defender may have left the map or retreated to another hex; it just may not still be
        // standing on this one.
        EXPECT_FALSE(isUnitOnMap(defender) && defender->column == 9 && defender->row == 9);
    } else {
        EXPECT_EQ(hexOwner(9, 9), 1);
    }
}

}  // namespace
