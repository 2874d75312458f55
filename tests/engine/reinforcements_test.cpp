// Tests of reinforcements: units due by turn or by event arriving at their hex, waiting while the
// hex is held by the enemy, ships placed on deep water, and the order of the placement search.
#include "engine/reinforcements.h"

#include <gtest/gtest.h>

#include "engine/scenario_events.h"
#include "model/hex_map.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"

namespace {

using namespace zarvonne::test;

constexpr int kShipIcon = 65;

// Columns 0 to 9 belong to force 0 and 10 to 19 to force 1, so a test picks friendly or enemy
// ground by the column alone.
struct ArrivalWorld {
    ScenarioBuilder builder;

    ArrivalWorld() { builder.equipScenario().ownColumns(0, 9, 0).ownColumns(10, 19, 1); }

    // A unit of the force due on `turn` at (column, row).
    CUnitType* due(int force, int column, int row, int turn, int icon = 10)
    {
        // The unit starts off the map and carries its schedule in two places: `entry` holds the
        // turn and the target fields hold the arrival hex. Its own column and row stay at kOffMap
        // until checkReinforcements places it.
        CUnitType* unit = builder.addUnitOffMap(force, icon);
        replaceUnitStatus(unit, kStatusArrivingOnTurn);
        unit->entry = turn;
        unit->column = kOffMap;
        unit->row = kOffMap;
        unit->targetColumn = column;
        unit->targetRow = row;
        return unit;
    }
};

TEST(Reinforcements, DueUnit_ArrivesAtItsHexOnTopOfTheStack)
{
    ArrivalWorld world;
    CUnitType* there = world.builder.addUnit(0, 4, 4);
    CUnitType* unit = world.due(0, 4, 4, 0);
    checkReinforcements(0);
    EXPECT_EQ(unit->column, 4);
    EXPECT_EQ(unit->row, 4);
    // The newcomer becomes the head of the chain and links to the unit already there, so the hex
    // reads unit, then there.
    EXPECT_EQ(hexUnitHead[hexIndex(4, 4)], getUnitIndex(unit));
    EXPECT_EQ(unit->next, getUnitIndex(there));
    EXPECT_EQ(unitStatus(unit), kStatusMobile);
    // Arriving uses up the schedule: the entry and the target go back to kOffMap along with the
    // change to mobile status.
    EXPECT_EQ(unit->entry, kOffMap);
    EXPECT_EQ(unit->targetColumn, kOffMap);
    EXPECT_NE(unit->characteristics & 0x100000, 0u);
    EXPECT_EQ(forceVariables.newReinforcements[0], 1);
}

TEST(Reinforcements, WhoArrivesAndWhoWaits)
{
    struct Case {
        const char* name;
        int column;
        int row;
        int entryTurn;
        bool arrives;
    };
    // A unit is due when its turn is at or before the current one, so -3 still arrives and 1
    // waits. A refused unit must keep its arriving status, whatever coordinates it carries.
    const Case cases[] = {
        {"own hex, due", 6, 6, 0, true},
        {"own hex, due earlier", 6, 6, -3, true},
        {"own hex, due later", 6, 6, 1, false},
        {"hex held by the enemy waits", 12, 6, 0, false},
        {"arrival hex off the map", 999, 6, 0, false},
        {"arrival hex far off the map", -40000, 70000, 0, false},
    };
    for (const Case& c : cases) {
        ArrivalWorld world;
        CUnitType* unit = world.due(0, c.column, c.row, c.entryTurn);
        checkReinforcements(0);
        EXPECT_EQ(isUnitOnMap(unit), c.arrives) << c.name;
        EXPECT_EQ(unitStatus(unit), c.arrives ? kStatusMobile : kStatusArrivingOnTurn) << c.name;
        EXPECT_EQ(forceVariables.newReinforcements[0], c.arrives ? 1 : 0) << c.name;
    }
}

TEST(Reinforcements, HexRetaken_TheWaitingUnitArrivesAtTheNextSideStart)
{
    ArrivalWorld world;
    CUnitType* unit = world.due(0, 12, 6, 0);
    checkReinforcements(0);
    EXPECT_FALSE(isUnitOnMap(unit));
    // Changing the owner is enough. The unit kept its entry of 0 while it waited, so the second
    // call finds it still due without being scheduled again.
    world.builder.owner(12, 6, 0);
    checkReinforcements(0);
    EXPECT_TRUE(isUnitOnMap(unit));
}

TEST(Reinforcements, EventUnit_BecomesDueWhenItsEventFiredAndArrivesAtOnce)
{
    struct Case {
        int state;
        int event;
        bool arrives;
    };
    // For these units `entry` is an index into the event table and not a turn. The values -1 and
    // kEventCount lie just outside the table and must leave the unit waiting.
    for (const Case& c : {Case{kEventExecuted, 5, true}, Case{kEventEnabled, 5, false}, Case{kEventCancelled, 5, false},
                          Case{kEventExecuted, -1, false}, Case{kEventExecuted, kEventCount, false}}) {
        ArrivalWorld world;
        world.builder.event(5, 3, 11, 0, 0);
        eventTable[5].state = c.state;
        // Turn 4 tells the two readings of `entry` apart: taken as a turn, 5 would not be due yet
        // and -1 would be.
        scenarioCalendar.currentTurn = 4;
        CUnitType* unit = world.due(0, 6, 6, 0);
        replaceUnitStatus(unit, kStatusArrivingByEvent);
        unit->entry = c.event;
        checkReinforcements(0);
        EXPECT_EQ(isUnitOnMap(unit), c.arrives) << c.state << "/" << c.event;
        if (!c.arrives) {
            EXPECT_EQ(unitStatus(unit), kStatusArrivingByEvent);
            EXPECT_EQ(unit->entry, c.event);
        }
    }
}

TEST(Reinforcements, Ship_IsPlacedOnlyOnDeepWater)
{
    ArrivalWorld world;
    // The target (6, 6) is land. Squares of one and two rings reach columns 4 to 8 and find no
    // water; the third ring is the first to touch column 3.
    for (int row = 0; row <= 19; ++row)
        world.builder.feature(3, row, kFeatureDeepWater);
    CUnitType* ship = world.due(0, 6, 6, 0, kShipIcon);
    ship->slots[0] = {kEqShip, 3, 3, 0};
    checkReinforcements(0);
    ASSERT_TRUE(isUnitOnMap(ship));
    EXPECT_EQ(ship->column, 3);
    EXPECT_EQ(ship->row, 3) << "the first deep-water hex of the smallest square: (3, 3) at three rings";
}

TEST(Reinforcements, Search_TakesTheFirstHexOfTheSmallestSquare)
{
    ArrivalWorld world;
    world.builder.addUnit(1, 5, 5);  // the centre is held by the enemy
    // Giving the hex to force 0 leaves the enemy unit standing there as the reason the centre is
    // refused, rather than its owner.
    world.builder.owner(5, 5, 0);
    world.builder.hexByte(4, 4, 41, kHexExclusionZone1);  // refused beyond the centre
    CUnitType* unit = world.builder.addUnitOffMap(0);
    // The search runs down the rows of column 4 first: (4, 4) is refused for its exclusion zone,
    // so (4, 5) is taken.
    ASSERT_TRUE(placeUnitNear(0, 5, 5, unit, 2, false, false, false));
    EXPECT_EQ(unit->column, 4);
    EXPECT_EQ(unit->row, 5);

    CUnitType* other = world.builder.addUnitOffMap(0);
    // A negative radius and a force other than 0 or 1 are refused outright. Radius 0 looks at the
    // centre alone, and three rings round (15, 5) stop at column 18 and row 2, short of the map's
    // edge.
    EXPECT_FALSE(placeUnitNear(0, 5, 5, other, -1, false, false, false));
    EXPECT_FALSE(placeUnitNear(2, 5, 5, other, 3, false, false, false));
    EXPECT_FALSE(placeUnitNear(0, 15, 5, other, 0, false, false, false)) << "enemy hex";
    EXPECT_FALSE(placeUnitNear(0, 15, 5, other, 3, true, false, false)) << "no edge within reach";
}

}  // namespace
