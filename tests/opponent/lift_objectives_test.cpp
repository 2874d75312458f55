// Tests of the lifted and seaborne objectives: landmass tests, drop and landing zones, the air
// base behind the front and the support-forward choice.
#include "opponent/lift_objectives.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/move_path.h"
#include "model/formation_table.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/movement_allowance.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include "model/region_labels.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "opponent/opponent_state.h"
#include "support/scenario_builder.h"

namespace {

using namespace zarvonne::test;

// Two landmasses split by a deep-water strait in columns 5 and 6; the eastern one lies wholly in
// an exclusion zone, so the region labels never seed it.
struct Strait {
    ScenarioBuilder builder{11, 7};

    Strait()
    {
        builder.equipScenario();
        for (int c = 5; c <= 6; ++c)
            for (int r = 0; r <= 7; ++r)
                builder.feature(c, r, kFeatureDeepWater);
        for (int c = 7; c <= 11; ++c)
            for (int r = 0; r <= 7; ++r)
                builder.hexByte(c, r, 41, kHexExclusionZone1);
    }
};

// The land region of a hex by a flood of the whole map, as the tests' reference.
std::vector<std::uint8_t> floodFrom(int column, int row)
{
    std::vector<std::uint8_t> grid(kHexCount, 0);
    if (!makeHexRef(column, row).hexAllowsLandMovement())
        return grid;
    floodLabelRegion(
        column, row, 1, [](int c, int r) { return makeHexRef(c, r).hexAllowsLandMovement(); },
        [&](int c, int r) { return static_cast<int>(grid[hexIndex(c, r)]); },
        [&](int c, int r, int v) { grid[hexIndex(c, r)] = static_cast<std::uint8_t>(v); });
    return grid;
}

TEST(LandmassTests, AgreeWithAFloodOfTheMapWithAndWithoutRegionLabels)
{
    Strait s;
    CUnitType* west = s.builder.addUnit(0, 1, 3);
    CUnitType* east = s.builder.addUnit(0, 9, 3);
    CUnitType* afloat = s.builder.addUnit(0, 5, 3);
    for (bool labelled : {true, false}) {
        if (labelled)
            labelRegions();
        else
            clearRegionLabels();
        for (CUnitType* unit : {west, east, afloat}) {
            const std::vector<std::uint8_t> region = floodFrom(unit->column, unit->row);
            for (int c = 0; c <= mapMaxColumn; ++c)
                for (int r = 0; r <= mapMaxRow; ++r) {
                    const bool expected = !(region[hexIndex(c, r)] != 0 || (c == unit->column && r == unit->row));
                    ASSERT_EQ(isOtherLandmass(c, r, unit), expected)
                        << "unit at " << unit->column << "," << unit->row << " hex " << c << "," << r
                        << (labelled ? " labelled" : " flooded");
                }
        }
    }
}

TEST(LandmassTests, UnitsThatCannotHoldGroundAreOnNoLandmass)
{
    Strait s;
    labelRegions();
    CUnitType* empty = s.builder.addUnit(0, 1, 3, 10, 0);
    CUnitType* plane = s.builder.addUnit(0, 1, 4, 41);
    EXPECT_TRUE(isOtherLandmass(1, 3, empty));
    EXPECT_TRUE(isOtherLandmass(1, 3, plane));
    EXPECT_TRUE(isOtherLandmass(1, 3, nullUnit));
}

TEST(LandmassTests, GroundUnitsInRegion)
{
    Strait s;
    labelRegions();
    s.builder.addUnit(1, 9, 3);                          // enemy on the eastern landmass
    s.builder.addUnit(1, 6, 6);                          // enemy afloat in the strait
    s.builder.addUnit(1, 2, 6, 10, 0);                   // no equipment: does not count
    s.builder.addUnit(1, 3, 6, 41);                      // an air unit: does not count
    struct Case {
        int column, row;
        bool expected;
    } cases[] = {
        {10, 7, true},   // same (unlabelled, exclusion-zone) landmass
        {7, 0, true},
        {0, 0, false},   // the west holds only units that do not count
        {3, 6, false},
        {6, 6, true},    // a sea hex counts the units on it
        {5, 6, false},
        {-1, 3, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(forceHasGroundUnitsInRegion(c.column, c.row, 1), c.expected) << c.column << "," << c.row;
    EXPECT_FALSE(forceHasGroundUnitsInRegion(9, 3, 0));
    EXPECT_FALSE(forceHasGroundUnitsInRegion(9, 3, 2));
}

TEST(LandmassTests, FirstEnemyLandSlotSkipsSlotZeroWaterAndEmptyLand)
{
    Strait s;
    labelRegions();
    s.builder.addUnit(1, 9, 3);
    Objective* track = formationAt(1, 4)->objectives[0];
    track[0] = {8, 1, 0};   // enemy land, but slot 0 is never taken
    track[1] = {5, 2, 0};   // water
    track[2] = {2, 2, 0};   // land without enemy ground units
    track[3] = {10, 5, 0};
    EXPECT_EQ(firstEnemyLandSlot(1, 4), 3);
    forceVariables.currentTrack[1] = 1;  // the empty track
    EXPECT_EQ(firstEnemyLandSlot(1, 4), 99);
    formationAt(1, 4)->objectives[4][3] = {10, 5, 0};  // the last track holds one
    forceVariables.currentTrack[1] = 4;
    EXPECT_EQ(firstEnemyLandSlot(1, 4), 3);
    forceVariables.currentTrack[1] = 5;  // no such track (an event may set it): no slot
    EXPECT_EQ(firstEnemyLandSlot(1, 4), 99);
    EXPECT_EQ(firstEnemyLandSlot(1, 2000), 99);
    EXPECT_EQ(firstEnemyLandSlot(3, 4), 99);
}

// A 20 x 20 open map owned by force 1 (the first force holds nothing yet), a formation of force
// 1 ready to move with its first objective at `slot`, and an airborne unit of it.
struct AirLift {
    ScenarioBuilder builder;
    CUnitType* unit = nullptr;

    AirLift(int unitColumn, int unitRow, int slotColumn, int slotRow, int status)
    {
        builder.equipScenario().formation(0, 0, kOrdersAttack, slotColumn, slotRow);
        formationAt(0, 0)->state = 1;
        poSearchRadius = 8;
        unit = builder.addUnit(0, unitColumn, unitRow, 34);  // parachute infantry
        builder.inFormation(unit, 0);
        replaceUnitStatus(unit, status);
        unit->movementLeft = unit->fullMovement = 200;
        labelRegions();
    }
};

int distanceTo(const Objective& o, int column, int row) { return hexDistance(o.column, o.row, column, row); }

TEST(AirLiftObjective, DropZoneNearTheContestedSlotByScore)
{
    struct Case {
        const char* name;
        std::function<void(ScenarioBuilder&)> setup;
        int distanceFromSlot;
    } cases[] = {
        {"the slot itself scores best", [](ScenarioBuilder&) {}, 0},
        {"rough ground at the slot loses to the first ring",
         [](ScenarioBuilder& b) { b.feature(10, 10, kFeatureMountains); }, 1},
        {"urban ground at the slot loses too (R + 10 - 3 against R - 1 + 10)",
         [](ScenarioBuilder& b) { b.feature(10, 10, kFeatureUrban); }, 1},
        {"spotted and empty: R + 20 at the slot", [](ScenarioBuilder& b) { b.spotAll(0x05); }, 0},
        {"spotted, an own unit at the slot: R + 18 against R - 1 + 20 next to it",
         [](ScenarioBuilder& b) {
             b.spotAll(0x05).owner(10, 10, 0);
             b.addUnit(0, 10, 10);
         },
         1},
    };
    for (const Case& c : cases) {
        AirLift a(2, 10, 10, 10, kStatusAirTransported);
        a.builder.ownAll(1);
        a.builder.addUnit(1, 14, 10);  // the enemy holds the slot's landmass
        c.setup(a.builder);
        labelRegions();
        const Objective o = airLiftObjective(a.unit);
        EXPECT_EQ(distanceTo(o, 10, 10), c.distanceFromSlot) << c.name << " got " << o.column << "," << o.row;
        EXPECT_EQ(unitStatus(a.unit), kStatusAirTransported) << c.name;
    }
}

TEST(AirLiftObjective, AirBaseBehindTheFrontOnlyBeyondFiveHexes)
{
    struct Case {
        const char* name;
        int slotColumn;
        bool airfield;
        bool expectSlot;
    } cases[] = {
        {"within five hexes", 5, true, false},
        {"far away with an air base", 9, true, true},
        {"far away without an air base", 9, false, false},
    };
    for (const Case& c : cases) {
        AirLift a(2, 10, c.slotColumn, 10, kStatusAirTransported);
        a.builder.ownAll(0);
        if (c.airfield)
            a.builder.conditionFlags(c.slotColumn, 10, kHexAirfield);
        const Objective o = airLiftObjective(a.unit);
        if (c.expectSlot) {
            EXPECT_EQ(o.column, c.slotColumn) << c.name;
            EXPECT_EQ(o.row, 10) << c.name;
        } else {
            EXPECT_TRUE(o.column == 2 && o.row == 10) << c.name << " got " << o.column << "," << o.row;
        }
    }
}

// Could the unit walk to the hex this turn (set down, with a foot soldier's full allowance)?
bool walkable(CUnitType* unit, int column, int row)
{
    const CUnitType saved = *unit;
    replaceUnitStatus(unit, kStatusMobile);
    unit->movementLeft = computeUnitMovementAllowance(unit);
    const bool reachable = checkUnitEntry(unit, column, row, false);
    *unit = saved;
    return reachable;
}

TEST(HelicopterLiftObjective, LandsOnlyWhereTheUnitCouldNotWalkTo)
{
    struct Case {
        const char* name;
        int slotColumn;
        bool staysPut;
    } cases[] = {
        {"a contested slot within a day's march: no lift", 4, true},
        {"a slot a little beyond the march", 8, false},
        {"a distant slot", 16, false},
    };
    for (const Case& c : cases) {
        AirLift a(2, 10, c.slotColumn, 10, kStatusHelicopterLifted);
        a.builder.ownAll(1).seed(11);
        a.builder.addUnit(1, c.slotColumn + 3, 10);
        forceVariables.forceMoveBias[0] = 100;
        scenarioCalendar.turnLength = 4;  // a lift reaches far beyond a march
        a.unit->readiness = a.unit->supply = 100;
        a.unit->movementLeft = a.unit->fullMovement = computeUnitMovementAllowance(a.unit);
        const Objective o = helicopterLiftObjective(a.unit);
        if (c.staysPut) {
            EXPECT_TRUE(o.column == 2 && o.row == 10) << c.name << " got " << o.column << "," << o.row;
            continue;
        }
        ASSERT_TRUE(isOnMap(o.column, o.row)) << c.name;
        EXPECT_FALSE(o.column == 2 && o.row == 10) << c.name;
        EXPECT_FALSE(walkable(a.unit, o.column, o.row)) << c.name << " got " << o.column << "," << o.row;
        EXPECT_EQ(unitStatus(a.unit), kStatusHelicopterLifted) << c.name;
    }
}

TEST(HelicopterLiftObjective, ScenarioWithoutRoadCostIsNoDivisionByZero)
{
    Objective results[2];
    for (int roadCost : {1, 0}) {
        AirLift a(2, 10, 14, 10, kStatusHelicopterLifted);
        a.builder.ownAll(1).seed(7);
        a.builder.addUnit(1, 16, 10);
        a.unit->movementLeft = 1;  // the slot lies beyond the lift
        scenarioVariables.roadCost = roadCost;
        results[roadCost] = helicopterLiftObjective(a.unit);
    }
    EXPECT_EQ(results[0].column, results[1].column);
    EXPECT_EQ(results[0].row, results[1].row);
}

TEST(SeaborneObjective, LeavesTheUnitAsItWas)
{
    Strait s;
    s.builder.formation(0, 0, kOrdersAttack, 9, 3);
    formationAt(0, 0)->state = 1;
    s.builder.addUnit(1, 9, 3);
    CUnitType* unit = s.builder.addUnit(0, 4, 3);
    s.builder.inFormation(unit, 0);
    unit->status = (kStatusAttack << 16) | kStatusDefending;
    unit->movementLeft = 7;
    unit->fullMovement = 9;
    unit->transportPercent = 33;
    labelRegions();
    int told = 0;
    addUnitChangeListener([&](int) { ++told; });
    const CUnitType before = *unit;
    seaborneObjective(unit, true);
    EXPECT_EQ(std::memcmp(&before, unit, sizeof before), 0);
    EXPECT_GE(told, 1);
}

TEST(SeaborneObjective, NoneForAUnitOnItsObjectivesLandmass)
{
    Strait s;
    for (int c = 7; c <= 11; ++c)
        for (int r = 0; r <= 7; ++r)
            s.builder.hexByte(c, r, 41, 0);
    s.builder.formation(0, 0, kOrdersAttack, 3, 6).ownAll(0);
    formationAt(0, 0)->state = 1;
    s.builder.addUnit(1, 2, 6);
    s.builder.owner(3, 6, 1);
    CUnitType* unit = s.builder.addUnit(0, 1, 1);
    s.builder.inFormation(unit, 0);
    labelRegions();
    const Objective o = seaborneObjective(unit, false);
    EXPECT_EQ(o.column, kNoObjectiveColumn);
}

TEST(SupportForwardObjective, KeepsTheObjectiveWithAReachableEnemyNearIt)
{
    AirLift a(2, 10, 10, 10, kStatusDefending);
    a.builder.ownAll(0);
    a.builder.addUnit(1, 12, 10);  // two hexes from the objective, over land
    forceVariables.globalSeacap[0][0] = 100;
    Objective objective{10, 10, 0};
    EXPECT_FALSE(supportForwardObjective(a.unit, objective, Objective{10, 10, 0}));
    EXPECT_EQ(objective.column, 10);
    EXPECT_EQ(objective.row, 10);
}

}  // namespace

namespace {

// Land in columns 0..4 of a 12 x 8 map, deep water east of it; a unit of the first force
// embarked at sea off the coast at (5, 3).
struct Landing {
    ScenarioBuilder builder{11, 7};
    CUnitType* unit;

    Landing()
    {
        builder.equipScenario().ownAll(0);
        for (int c = 5; c <= 11; ++c)
            for (int r = 0; r <= 7; ++r)
                builder.feature(c, r, kFeatureDeepWater);
        builder.formation(0, 0, kOrdersAttack, 2, 3);
        formationAt(0, 0)->state = 1;
        forceVariables.forceMoveBias[0] = 100;
        poSearchRadius = 8;
        unit = builder.addUnit(0, 5, 3);
        builder.inFormation(unit, 0);
        replaceUnitStatus(unit, kStatusAtSea);
        unit->readiness = unit->supply = 100;
        unit->movementLeft = unit->fullMovement = 60;
        labelRegions();
    }
};

TEST(FindLandingHex, ShoreBesideTheShipsWhenNothingCanBeEntered)
{
    // Without movement left no hex passes the entry test; the last resort is a hex beside the
    // ships that is not open sea.
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        Landing l;
        l.builder.seed(seed);
        l.unit->movementLeft = 0;
        int column = 4;
        int row = 2;
        ASSERT_TRUE(findLandingHex(l.unit, column, row)) << "seed " << seed;
        EXPECT_TRUE(areHexesAdjacent(5, 3, column, row)) << "seed " << seed << " got " << column << "," << row;
        EXPECT_FALSE(makeHexRef(column, row).hexHasDeepWater()) << "seed " << seed;
        EXPECT_LE(column, 4) << "seed " << seed;
    }
}

TEST(FindLandingHex, NoneFarFromTheShipsWithoutAPort)
{
    Landing l;
    l.builder.seed(5);
    int column = 2;  // inland: nothing around it lies beside the ships
    int row = 3;
    EXPECT_FALSE(findLandingHex(l.unit, column, row));
    EXPECT_EQ(column, 2);
    EXPECT_EQ(row, 3);
}

TEST(FindLandingHex, NeverAHexBeyondTheMapEdge)
{
    // Open sea everywhere and ships at the western edge: the last resort would otherwise take a
    // hex of the column before the first.
    for (std::uint32_t seed = 1; seed <= 24; ++seed) {
        ScenarioBuilder b(7, 7);
        b.seed(seed);
        for (int c = 0; c <= 7; ++c)
            for (int r = 0; r <= 7; ++r)
                b.feature(c, r, kFeatureDeepWater);
        CUnitType* unit = b.addUnit(0, 0, 3);
        replaceUnitStatus(unit, kStatusAtSea);
        int column = 0;
        int row = 2;
        const bool found = findLandingHex(unit, column, row);
        EXPECT_TRUE(!found || isOnMap(column, row)) << "seed " << seed << " got " << column << "," << row;
    }
}

}  // namespace
