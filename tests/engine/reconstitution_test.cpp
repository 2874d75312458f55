// Tests of where a rebuilt unit returns: ships to the sea farthest from the enemy, air units to
// their target or the safest air base, ground units to the best scored hex of their force.
#include "engine/reconstitution.h"
#include "engine/reinforcements.h"

#include <gtest/gtest.h>

#include <climits>

#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"

namespace {

using namespace zarvonne::test;

constexpr int kShipIcon = 65;
constexpr int kAirIcon = 40;

struct Rebuild {
    ScenarioBuilder builder;
    Rebuild() { builder.equipScenario().ownColumns(0, 9, 0).ownColumns(10, 19, 1); }
};

TEST(Reconstitution, Ship_ReturnsToTheDeepWaterFarthestFromTheEnemy)
{
    Rebuild world;
    for (int column = 0; column <= 19; ++column)
        for (int row = 12; row <= 19; ++row)
            world.builder.feature(column, row, kFeatureDeepWater);
    const int enemies[][2] = {{2, 13}, {17, 18}, {9, 5}, {14, 12}};
    for (const auto& e : enemies)
        world.builder.addUnit(1, e[0], e[1]);
    CUnitType* ship = world.builder.addUnitOffMap(0, kShipIcon);

    // The farthest by hex distance, scanned from the last column and row down, first kept on a tie.
    int expectedColumn = -1;
    int expectedRow = -1;
    int best = -1;
    for (int column = 19; column >= 0; --column) {
        for (int row = 19; row >= 12; --row) {
            int nearest = INT_MAX;
            for (const auto& e : enemies)
                if (e[0] != column || e[1] != row)
                    nearest = std::min(nearest, hexDistance(column, row, e[0], e[1]));
            if (nearest > best) {
                best = nearest;
                expectedColumn = column;
                expectedRow = row;
            }
        }
    }
    int column = 0;
    int row = 0;
    findReconstitutionHex(ship, column, row, 4, false);
    EXPECT_EQ(column, expectedColumn);
    EXPECT_EQ(row, expectedRow);
}

TEST(Reconstitution, AirUnit_ReturnsToItsOwnTargetOrTheSafestAirBase)
{
    Rebuild world;
    world.builder.conditionFlags(8, 2, kHexAirfield);
    world.builder.conditionFlags(1, 18, kHexAirfield);
    world.builder.conditionFlags(15, 18, kHexAirfield);  // the enemy's
    world.builder.addUnit(1, 10, 2);
    CUnitType* wing = world.builder.addUnitOffMap(0, kAirIcon);
    wing->targetColumn = 3;
    wing->targetRow = 3;
    int column = 0;
    int row = 0;
    findReconstitutionHex(wing, column, row, 4, false);
    EXPECT_EQ(column, 3);
    EXPECT_EQ(row, 3);

    wing->targetColumn = 12;  // the enemy's hex
    findReconstitutionHex(wing, column, row, 4, false);
    EXPECT_EQ(column, 1);
    EXPECT_EQ(row, 18);
}

TEST(Reconstitution, GroundUnit_ReconstitutionPointOutscoresTowns)
{
    Rebuild world;
    world.builder.feature(2, 2, kFeatureUrban);
    forceVariables.reconstitutionPoint[0][0] = 6;
    forceVariables.reconstitutionPoint[0][1] = 6;
    world.builder.addUnit(1, 14, 6);
    CUnitType* unit = world.builder.addUnitOffMap(0);
    int column = 0;
    int row = 0;
    findReconstitutionHex(unit, column, row, 4, false);
    EXPECT_EQ(column, 6);
    EXPECT_EQ(row, 6);
}

TEST(Reconstitution, GroundUnit_ATownWithoutAPoint)
{
    Rebuild world;
    world.builder.feature(2, 2, kFeatureUrban);
    world.builder.feature(13, 2, kFeatureUrban);  // the enemy's town
    CUnitType* unit = world.builder.addUnitOffMap(0);
    int column = 0;
    int row = 0;
    findReconstitutionHex(unit, column, row, 4, true);
    EXPECT_EQ(column, 2);
    EXPECT_EQ(row, 2);
}

TEST(Reconstitution, NowhereToGo_AnswersNoHex)
{
    Rebuild world;
    CUnitType* unit = world.builder.addUnitOffMap(0);
    int column = 0;
    int row = 0;
    findReconstitutionHex(unit, column, row, 4, false);
    EXPECT_EQ(column, kOffMap);
    EXPECT_EQ(row, kOffMap);
    findReconstitutionHex(nullUnit, column, row, 4, false);
    EXPECT_EQ(column, kOffMap);
    findReconstitutionHex(world.builder.addUnitOffMap(0, kShipIcon), column, row, 4, false);
    EXPECT_EQ(column, kOffMap) << "no deep water";
}

}  // namespace

namespace {

TEST(Reconstitution, EliminatedUnitWithStockedPool_IsScheduledToReturn)
{
    Rebuild world;
    world.builder.feature(2, 2, kFeatureUrban);
    scenarioCalendar.currentTurn = 3;
    scenarioCalendar.turnLength = 2;  // a day: 28 turns make four weeks
    CUnitType* lost[2];
    for (CUnitType*& unit : lost) {
        unit = world.builder.addUnitOffMap(0);
        unit->slots[0] = {kEqRifle, 0, 9, 0};
        replaceUnitStatus(unit, kStatusEliminated);
    }
    replacementPools[0][kEqRifle] = {20, 0, 0, 1999, 0};

    reconstituteUnits(0);
    for (CUnitType* unit : lost) {
        // Between a week and four weeks away, at the force's town.
        EXPECT_EQ(unitStatus(unit), kStatusArrivingOnTurn);
        EXPECT_GE(unit->entry, 3 + 7);
        EXPECT_LE(unit->entry, 3 + 28);
        EXPECT_EQ(unit->targetColumn, 2);
        EXPECT_EQ(unit->targetRow, 2);
        EXPECT_NE(unit->characteristics & kCharRebuilt, 0u);
    }
    EXPECT_EQ(replacementPools[0][kEqRifle].available, 2) << "the pool of 20 rebuilt both units of 9";
}

}  // namespace

namespace {

// A unit destroyed on the map still stands where it fell, and may be left in the chain of the hex
// the enemy then took. Rebuilt, it leaves that hex and stack (else it would stay on the map
// where it is not, and a saved game would reopen with the stacks rebuilt differently), and it
// arrives at its reconstitution hex when its turn comes.
TEST(Reconstitution, UnitThatFellOnTheMap_LeavesItsHexAndArrivesAtItsTurn)
{
    Rebuild world;
    world.builder.feature(2, 2, kFeatureUrban);
    scenarioCalendar.currentTurn = 3;
    scenarioCalendar.turnLength = 2;
    CUnitType* fallen = world.builder.addUnit(0, 12, 5);
    fallen->slots[0] = {kEqRifle, 0, 9, 0};
    replaceUnitStatus(fallen, kStatusEliminated);
    CUnitType* enemy = world.builder.addUnit(1, 12, 5);
    // The enemy took the hex on top of the fallen unit, still in the chain.
    hexUnitHead[hexIndex(12, 5)] = static_cast<std::int16_t>(getUnitIndex(enemy));
    enemy->next = getUnitIndex(fallen);
    fallen->next = kNoUnit;
    replacementPools[0][kEqRifle] = {20, 0, 0, 1999, 0};

    reconstituteUnits(0);
    ASSERT_EQ(unitStatus(fallen), kStatusArrivingOnTurn);
    EXPECT_FALSE(isUnitOnMap(fallen));
    EXPECT_EQ(fallen->next, kNoUnit);
    EXPECT_EQ(hexUnitHead[hexIndex(12, 5)], getUnitIndex(enemy));
    EXPECT_EQ(enemy->next, kNoUnit) << "the enemy's stack still names the rebuilt unit";
    EXPECT_EQ(fallen->targetColumn, 2);
    EXPECT_EQ(fallen->targetRow, 2);

    scenarioCalendar.currentTurn = fallen->entry;
    checkReinforcements(0);
    EXPECT_EQ(fallen->column, 2);
    EXPECT_EQ(fallen->row, 2);
    EXPECT_EQ(hexUnitHead[hexIndex(2, 2)], getUnitIndex(fallen));
}

}  // namespace
