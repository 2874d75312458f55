// Naval support objectives and the basing of the computer player's air units and helicopters.
#include "opponent/naval_basing.h"

#include <gtest/gtest.h>

#include "engine/movement_spending.h"
#include "engine/spotting.h"
#include "engine/turn_state.h"
#include "equipment/equipment_record.h"
#include "model/formation_table.h"
#include "model/hex_geometry.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "opponent/opponent_state.h"
#include "support/scenario_builder.h"

using namespace zarvonne::test;

namespace {

// ship() gives every ship the same equipment slots whatever its icon, so in these tests the icon
// passed to addUnit() is what sets a carrier apart from another ship.
constexpr int kCarrierIcon = 77;
constexpr int kPlaneIcon = 40;
constexpr int kHelicopterIcon = 109;

bool at(const Objective& o, int column, int row) { return o.column == column && o.row == row; }

// Sea in columns 0..8, land from column 9, all held by force 0 which the computer plays.
// Formation 0 of force 0 has its first objective on the enemy unit at (10, 10).
struct Coast {
    ScenarioBuilder b;

    Coast()
    {
        b.equipScenario();
        for (int c = 0; c <= 8; ++c)
            for (int r = 0; r <= 19; ++r)
                b.feature(c, r, kFeatureDeepWater);
        // Has to come before the single enemy hex set further down, because giving the whole map
        // to force 0 afterwards would take (10, 10) back from the enemy.
        b.ownAll(0);
        currentSide = 0;
        computerSides = 0;
        poSearchRadius = 5;
        forceVariables.currentTrack[0] = 0;
        b.formation(0, 0, kOrdersAttack, 10, 10);
        selectedFormation = formationAt(0, 0);
        selectedFormation->state = 1;  // ready: its units may move
        b.owner(10, 10, 1);
        b.addUnit(1, 10, 10);
    }
    // Adds a ship of force 0, puts it in formation 0 and makes it the selected unit. The functions
    // under test take no unit argument and work on selectedUnit, so a test that adds several ships
    // asks about the last one added.
    CUnitType* ship(int column, int row, int icon)
    {
        CUnitType* unit = b.addUnit(0, column, row, icon);
        ScenarioBuilder::giveSlots(unit, {{kEqShip, 3}});
        unit->fullMovement = unit->movementLeft = 50;
        b.inFormation(unit, 0);
        selectedUnit = unit;
        return unit;
    }
};

}  // namespace

TEST(NavalSupportObjective, CarrierKeepsTwoHundredKilometresFromTheEnemy)
{
    // The enemy is 8 hexes from the carrier. At the finest scales 200 km is hundreds of hexes, and
    // the kilometres of a hex are below 1 there.
    struct Case {
        int scale;
        double km;
        bool stays;
    };
    // The carrier at column 2 is 8 hexes from the enemy at column 10. At 100 km a hex that is 800
    // km, so it may close up; at 20 km it is 160 km, already inside 200, so it stays. At 0.25 km
    // the 200 km come to 800 hexes and at 0.5 km to 400. Only the scale reaches the code under
    // test; km merely labels the case.
    const Case cases[] = {{10, 100, false}, {4, 20, true}, {7, 0.25, true}, {8, 0.5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.km);
        Coast coast;
        scenarioEnvironment.scale = c.scale;
        CUnitType* carrier = coast.ship(2, 10, kCarrierIcon);
        const Objective objective = navalSupportObjective();
        if (c.stays) {
            EXPECT_TRUE(at(objective, carrier->column, carrier->row));
        } else {
            // Two hexes off the contested objective, the nearest reachable sea.
            EXPECT_EQ(objective.column, 8) << objective.column << "," << objective.row;
            // Column 8 is the last sea column, so two hexes is as near as a ship can get. Only the
            // distance is checked, which leaves the choice of row open.
            EXPECT_EQ(hexDistance(objective.column, objective.row, 10, 10), 2);
        }
    }
}

TEST(NearestSeaborneGroundUnit, OwnUnitsAlwaysEnemiesOnlyWhenSpotted)
{
    struct Case {
        const char* what;
        bool enemySpotted;
        int column;
    };
    // The enemy is 2 hexes from the ship and the own unit 4, so distance alone would pick the
    // enemy both times. The spot mark for force 0 is the only thing that differs between the
    // cases.
    const Case cases[] = {
        {"the nearer enemy at sea is spotted", true, 4},
        {"the nearer enemy is not spotted: the own embarked unit", false, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Coast coast;
        coast.b.addUnit(0, 6, 10);  // own ground unit at sea, never spotted by anyone
        coast.b.addUnit(1, 4, 10);
        if (c.enemySpotted)
            coast.b.spotMarks(4, 10, kSpotFull[0]);
        coast.ship(2, 10, 75);
        const Objective found = nearestSeaborneGroundUnit();
        EXPECT_TRUE(at(found, c.column, 10)) << found.column << "," << found.row;
    }
}

// Scale 4 is the 20 km hex of the carrier test, where a carrier without own units at sea holds its
// place. Here an own ground unit is embarked at (6, 12), and the objective is exactly its hex.
TEST(NavalSupportObjective, ShipSteersToTheSidesUnitsAtSea)
{
    Coast coast;
    scenarioEnvironment.scale = 4;
    coast.b.addUnit(0, 6, 12);
    coast.ship(2, 10, 75);
    const Objective objective = navalSupportObjective();
    EXPECT_TRUE(at(objective, 6, 12)) << objective.column << "," << objective.row;
}

TEST(MovementRings, RoadCostBelowOneCountsAsOne)
{
    struct Case {
        int movementLeft;
        int roadCost;
        int rings;
    };
    // The result is the whole number of road hexes the remaining movement pays for: 35 / 10 gives
    // 3 and the rest is lost. A cost of 0 or -4 is raised to 1, so 30 points give 30 rings and
    // there is no division by zero. Negative movement gives 0 rings, not a negative count.
    const Case cases[] = {{30, 10, 3}, {35, 10, 3}, {30, 0, 30}, {30, -4, 30}, {-3, 10, 0}, {0, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.roadCost);
        ScenarioBuilder b;
        CUnitType* unit = b.addUnit(0, 2, 2);
        unit->movementLeft = c.movementLeft;
        scenarioVariables.roadCost = c.roadCost;
        EXPECT_EQ(movementRings(unit), c.rings);
    }
}

namespace {

// Open land held by force 0; an air base at (5, 10); spotted enemy targets at (12, 10) and (13, 10).
struct AirField {
    ScenarioBuilder b;
    CUnitType* plane = nullptr;

    AirField()
    {
        b.equipScenario();
        equipmentTable[kEqPlane].ARTY_RNG = 400;  // 21 hexes at 20 km a hex
        b.ownAll(0);
        // The two targets at columns 12 and 13 stand on land of their own side, while everything
        // west of it, the air base included, stays with force 0.
        b.ownColumns(12, 19, 1);
        currentSide = 0;
        computerSides = 0;
        poSearchRadius = 5;
        b.conditionFlags(5, 10, kHexAirfield);
        b.addUnit(1, 12, 10);
        b.addUnit(1, 13, 10);
        b.spotMarks(12, 10, kSpotFull[0]);
        b.spotMarks(13, 10, kSpotFull[0]);
        // The plane stands away from the base on purpose: airBaseThreatCount() is asked about a
        // hex passed to it, not about the hex the plane is on.
        plane = b.addUnit(0, 2, 2, kPlaneIcon);
        ScenarioBuilder::giveSlots(plane, {{kEqPlane, 4}});
        // Seen from the base at (5, 10) the targets are 7 and 8 hexes away, so a range of 10
        // covers both, and a case that lowers it to 7 loses the farther one.
        plane->maxRange = 10;
        selectedUnit = plane;
    }
};

}  // namespace

TEST(AirBaseThreatCount, CountsSpottedTargetsInReachFromASafeOwnBase)
{
    using Setup = void (*)(AirField&);
    struct Case {
        const char* what;
        // Runs on a fresh AirField after its constructor, so it overrides the default layout and
        // nothing carries over from one case to the next.
        Setup setup;
        int count;
    };
    const Case cases[] = {
        {"two spotted targets in reach", [](AirField&) {}, 2},
        {"one target not spotted", [](AirField& f) { f.b.spotMarks(13, 10, 0); }, 1},
        {"detection alone is a spot mark", [](AirField& f) { f.b.spotMarks(13, 10, kSpotDetect[0]); }, 2},
        {"one target beyond the range", [](AirField& f) { f.plane->maxRange = 7; }, 1},
        {"base held by the enemy", [](AirField& f) { f.b.owner(5, 10, 1); }, 0},
        {"no airfield", [](AirField& f) { f.b.conditionFlags(5, 10, 0); }, 0},
        {"enemy unit next to the base", [](AirField& f) { f.b.addUnit(1, 5, 11); }, 0},
        {"enemy two hexes away makes it unsafe",
         [](AirField& f) {
             f.b.owner(5, 12, 1);
             f.b.addUnit(1, 5, 12);
         },
         0},
        {"hex byte 45 skips the safety test",
         [](AirField& f) {
             // The same enemy as in the case before, which brought the count to 0. Setting byte 45
             // on the base hex itself is the only difference, and both targets count again.
             f.b.owner(5, 12, 1);
             f.b.addUnit(1, 5, 12);
             f.b.hexByte(5, 10, 45, 1);
         },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AirField f;
        c.setup(f);
        EXPECT_EQ(airBaseThreatCount(f.plane, 5, 10), c.count);
    }
}

TEST(HelicopterBaseQuality, CountsEveryEnemyInLiftOrFireReach)
{
    using Setup = void (*)(AirField&);
    struct Case {
        const char* what;
        Setup setup;
        int quality;
    };
    // The hex asked about, (6, 10), has no airfield flag and still scores 2, so unlike a plane a
    // helicopter needs no air base. The enemy placed at (7, 10) would be one more target within
    // reach, yet the result is 0: an unsafe hex is rejected whatever could be hit from it.
    const Case cases[] = {
        {"two targets, spotted or not", [](AirField& f) { f.b.spotAll(0); }, 2},
        {"hex held by the enemy", [](AirField& f) { f.b.owner(6, 10, 1); }, 0},
        {"enemy unit next to it", [](AirField& f) { f.b.addUnit(1, 7, 10); }, 0},
        {"deep water", [](AirField& f) { f.b.feature(6, 10, kFeatureDeepWater); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AirField f;
        CUnitType* helicopter = f.b.addUnit(0, 2, 3, kHelicopterIcon);
        ScenarioBuilder::giveSlots(helicopter, {{kEqHeli, 4}});
        c.setup(f);
        EXPECT_EQ(helicopterBaseQuality(helicopter, 6, 10), c.quality);
    }
}

TEST(AirUnitObjective, RebasesForwardOnlyWithoutTargets)
{
    struct Case {
        const char* what;
        int column;  // the plane's base
        int expectedColumn;
    };
    const Case cases[] = {
        {"no target from its base: forward to (5, 10)", 2, 5},
        {"targets in reach: stays", 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AirField f;
        computerTakeover = 1;
        f.b.conditionFlags(2, 10, kHexAirfield);
        f.plane->maxRange = 8;  // (2, 10) is 10 from the targets, (5, 10) 7
        CUnitType* plane = f.b.addUnit(0, c.column, 10, kPlaneIcon);
        ScenarioBuilder::giveSlots(plane, {{kEqPlane, 4}});
        plane->maxRange = 8;
        plane->fullMovement = plane->movementLeft = 10;
        selectedUnit = plane;
        // The call does more than name a hex: when the plane should rebase it also moves it there,
        // which is why the unit itself is checked as well as the returned objective.
        const Objective objective = airUnitObjective();
        EXPECT_TRUE(at(objective, c.expectedColumn, 10));
        EXPECT_EQ(plane->column, c.expectedColumn);
        if (c.column != c.expectedColumn) {
            EXPECT_EQ(unitStatus(plane), kStatusMoving);
            // Columns 2 to 5 on the same row are 3 hexes, and each costs one movement point.
            EXPECT_EQ(plane->movementLeft, 10 - 3);
            EXPECT_NE(plane->characteristics & kCharMovedThisPhase, 0u);
        }
    }
    // computerTakeover is a global that outlives the fixture, so it is put back for the tests that
    // run later.
    computerTakeover = 0;
}

TEST(AirUnitObjective, FallsBackWhenTheBaseIsThreatenedCloseBy)
{
    // One enemy unit next to the base: the wide area (half an enemy hex in twenty) is secure, the
    // close one (no enemy tolerated) is not.
    AirField f;
    f.b.conditionFlags(2, 10, kHexAirfield);
    f.b.owner(6, 10, 1);
    f.b.addUnit(1, 6, 10);
    CUnitType* plane = f.b.addUnit(0, 5, 10, kPlaneIcon);
    ScenarioBuilder::giveSlots(plane, {{kEqPlane, 4}});
    // The new base at (2, 10) is 3 hexes back, beyond this range of 2 but well within the 10
    // movement points, so the range does not limit a move between bases.
    plane->maxRange = 2;
    plane->fullMovement = plane->movementLeft = 10;
    selectedUnit = plane;
    const Objective objective = airUnitObjective();
    EXPECT_TRUE(at(objective, 2, 10));
    EXPECT_EQ(plane->column, 2);
}

TEST(HelicopterBaseSearch, NothingWithoutMovementOrForOtherUnits)
{
    AirField f;
    CUnitType* helicopter = f.b.addUnit(0, 3, 10, kHelicopterIcon);
    ScenarioBuilder::giveSlots(helicopter, {{kEqHeli, 4}});
    helicopter->fullMovement = 10;
    helicopter->movementLeft = 0;
    selectedUnit = helicopter;
    // A column of 999 is the answer for "no base found"; it lies off the map, so callers can test
    // it with isOnMap().
    EXPECT_EQ(helicopterBaseSearch().column, 999) << "no movement left: no ring";
    selectedUnit = f.plane;
    EXPECT_EQ(helicopterBaseSearch().column, 999) << "not a helicopter";
    selectedUnit = helicopter;
    helicopter->movementLeft = 10;
    const Objective base = helicopterBaseSearch();
    // Stops the test here if nothing was found, so that the quality and distance checks are not
    // made with an off-map hex.
    ASSERT_TRUE(isOnMap(base.column, base.row));
    EXPECT_GT(helicopterBaseQuality(helicopter, base.column, base.row), 0);
    EXPECT_LE(hexDistance(3, 10, base.column, base.row), 10);
}

TEST(HelicopterObjective, StaysAtASafeBaseWithTargetsElseSearches)
{
    struct Case {
        const char* what;
        int column;  // the helicopter's hex on row 10
        bool stays;
    };
    const Case cases[] = {
        {"targets in reach: stays", 6, true},
        {"no target from its hex: finds a base that has some", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AirField f;
        computerTakeover = 1;
        // With both fire ranges at 0, reach has to come from movement. Column 6 is 6 hexes from
        // the nearer target and has some in reach; column 0 is 12 hexes away and has none.
        equipmentTable[kEqHeli].ARTY_RNG = 0;
        CUnitType* helicopter = f.b.addUnit(0, c.column, 10, kHelicopterIcon);
        ScenarioBuilder::giveSlots(helicopter, {{kEqHeli, 4}});
        helicopter->maxRange = 0;
        helicopter->fullMovement = helicopter->movementLeft = 10;
        selectedUnit = helicopter;
        // Measured before the objective is asked for, so that each case proves its own premise on
        // the untouched layout.
        const int reach = helicopterBaseQuality(helicopter, c.column, 10);
        const Objective objective = helicopterObjective();
        if (c.stays) {
            EXPECT_GT(reach, 0);
            EXPECT_TRUE(at(objective, c.column, 10));
        } else {
            EXPECT_EQ(reach, 0);
            ASSERT_TRUE(isOnMap(objective.column, objective.row));
            EXPECT_GT(helicopterBaseQuality(helicopter, objective.column, objective.row), 0);
        }
    }
    computerTakeover = 0;
}

TEST(NavalBasing, NoSelectedUnitStaysOffTheMap)
{
    Coast coast;
    computerTakeover = 1;
    // nullUnit stands for "nothing selected". Each search must then answer with an off-map hex,
    // and the rebasing call must not place nullUnit on the map.
    selectedUnit = nullUnit;
    for (const Objective& o : {navalSupportObjective(), airUnitObjective(), helicopterObjective(),
                               helicopterBaseSearch(), nearestOwnAirBase(), nearestOwnPort()})
        EXPECT_FALSE(isOnMap(o.column, o.row));
    poRebaseAirUnit();
    EXPECT_FALSE(isUnitOnMap(nullUnit));
    computerTakeover = 0;
}

TEST(NearestOwnPort, NearestOwnPortInsideTheSearchSquare)
{
    // The ship at (5, 10) with search radius 5 looks at rows 5..14 and columns 0..9.
    struct Case {
        const char* what;
        int row;    // of a port at column 9
        int owner;
        bool found;
    };
    // The search square includes its lower bound and excludes its upper one: 10 - 5 = 5 is the
    // first row, while 10 + 5 = 15 is already outside. Column 9 is 5 + 5 - 1, the last column
    // looked at.
    const Case cases[] = {
        {"own port in reach", 10, 0, true},
        {"first row of the square", 5, 0, true},
        {"the row past the square's upper end", 15, 0, false},
        {"port held by the enemy", 10, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Coast coast;
        coast.b.conditionFlags(9, c.row, kHexAnchorage);
        coast.b.owner(9, c.row, c.owner);
        coast.ship(5, 10, 75);
        const Objective port = nearestOwnPort();
        EXPECT_EQ(at(port, 9, c.row), c.found) << port.column << "," << port.row;
        // The check above would also pass for a wrong port at another hex when none is expected;
        // this one requires that nothing at all was found.
        EXPECT_EQ(isOnMap(port.column, port.row), c.found);
    }
}

TEST(NearestOwnPort, TheNearerOfTwoWins)
{
    Coast coast;
    // Both ports are inside the search square of the ship at (7, 12) and in the same column, 1 and
    // 4 rows away. The farther one has the lower row, so a search that kept the first hit in row
    // order would return the wrong port.
    coast.b.conditionFlags(9, 13, kHexAnchorage);
    coast.b.conditionFlags(9, 8, kHexAnchorage);
    coast.ship(7, 12, 75);
    EXPECT_TRUE(at(nearestOwnPort(), 9, 13));
}
