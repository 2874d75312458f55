// Tests of the movement costs: terrain, roads, rivers, enemies, zones of control, battles and
// the first step's cap.
#include "engine/movement_costs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/path_search_loop.h"
#include "engine/search_caches.h"
#include "engine/weather.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/hex_ownership.h"
#include "model/scenario_state.h"
#include "model/terrain_tile.h"
#include "model/unit_record.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"

namespace {

using namespace zarvonne::test;

constexpr int kFoot = 2;
constexpr int kMotorized = 4;

// A unit of force 1 at (5, 5) (an odd column) with 100 points, stepping north into (5, 4).
struct Mover {
    ScenarioBuilder builder;
    CUnitType* unit;

    explicit Mover(int iconType = 10)
    {
        builder.equipScenario();
        unit = builder.addUnit(0, 5, 5, iconType);
        unit->fullMovement = 100;
        unit->movementLeft = 100;
        unit->transportPercent = 100;  // the mixed and motorized base cost is then the congestion
        unit->characteristics = 0x4;   // it has moved already: no first-step cap
        builder.ownAll(0);
    }

    int cost(int movementClass, bool enemyTest = true, int toColumn = 5, int toRow = 4)
    {
        return landMoveCost(5, 5, toColumn, toRow, unit, 0, enemyTest, movementClass, 0, false, 0).cost;
    }
};

TEST(HexSides, SideBitsOfOddAndEvenColumns)
{
    ScenarioBuilder builder;
    // Odd column: the neighbouring columns touch at rows r - 1 and r.
    EXPECT_EQ(hexSideToward(5, 5, 5, 4), 1);
    EXPECT_EQ(hexSideToward(5, 5, 5, 6), 8);
    EXPECT_EQ(hexSideToward(5, 5, 6, 4), 2);
    EXPECT_EQ(hexSideToward(5, 5, 6, 5), 4);
    EXPECT_EQ(hexSideToward(5, 5, 4, 4), 32);
    EXPECT_EQ(hexSideToward(5, 5, 4, 5), 16);
    // Even column: at rows r and r + 1.
    EXPECT_EQ(hexSideToward(4, 5, 5, 5), 2);
    EXPECT_EQ(hexSideToward(4, 5, 5, 6), 4);
    EXPECT_EQ(hexSideToward(4, 5, 3, 5), 32);
    EXPECT_EQ(hexSideToward(4, 5, 3, 6), 16);
}

TEST(LandMoveCost, TerrainByClass)
{
    struct Case {
        int feature;
        int extraFeature;
        int movementClass;
        int iconType;
        int cost;
    };
    const Case cases[] = {
        {0, 0, kFoot, 10, 1},
        {0, 0, kMotorized, 10, 1},
        {kFeatureForest, 0, kFoot, 10, 3},
        {kFeatureJungle, 0, kFoot, 10, 4},
        {kFeatureHills, 0, kFoot, 10, 2},
        {kFeatureHills, 0, kMotorized, 10, 3},
        {kFeatureHills, 0, kFoot, 30, 1},          // mountain troops ignore hills
        {kFeatureDunes, 0, kFoot, 10, 3},
        {kFeatureDunes, 0, kMotorized, 10, kImpassable},
        {kFeatureDunes, 0, kFoot, 30, 3},          // 1 + 2 with mountain capability
        {kFeatureBadlands, kFeatureHills, kFoot, 10, 6},
        {kFeatureBadlands, 0, 3, 10, kImpassable},
        {kFeatureAlpine, 0, kFoot, 30, kImpassable},
        {kFeatureMountains, 0, kFoot, 10, 3},
        {kFeatureMountains, 0, kMotorized, 10, 4},
        {kFeatureMountains, 0, kFoot, 30, 2},
        {kFeatureMarsh, 0, kFoot, 10, 3},          // ground class 2 without weather
        {kFeatureMarsh, 0, kMotorized, 10, 4},
        {kFeatureFloodedMarsh, 0, kFoot, 10, kImpassable},
        {kFeatureFloodedMarsh, 0, kFoot, 58, 3},   // amphibious
        {kFeatureBocage, 0, kFoot, 10, 3},
        {kFeatureCropland, 0, kFoot, 10, 2},
        {kFeatureRocky, 0, kFoot, 10, 2},
        {kFeatureRocky, 0, kMotorized, 10, 3},
        {kFeatureDeepWater, 0, kFoot, 10, kImpassable},
        {kFeatureShallowWater, 0, kFoot, 58, 1},   // amphibious units wade
        {kFeatureShallowWater, 0, kFoot, 10, kImpassable},
        {kFeatureRiver, 0, kFoot, 10, 3},
        {kFeatureSuperRiver, 0, kFoot, 10, kImpassable},
        {kFeatureDeepWater, 0, 7, 10, 1},          // naval
        {0, 0, 7, 10, kImpassable},
        {0, 0, 5, 10, kImpassable},                // classes 5, 6 and 15 never move
    };
    for (const Case& c : cases) {
        Mover mover(c.iconType);
        if (c.feature != 0)
            mover.builder.feature(5, 4, c.feature, c.feature == kFeatureRiver || c.feature == kFeatureSuperRiver ? 9 : 1);
        if (c.extraFeature != 0)
            mover.builder.feature(5, 4, c.extraFeature);
        EXPECT_EQ(mover.cost(c.movementClass), c.cost)
            << "feature " << c.feature << " class " << c.movementClass << " icon " << c.iconType;
    }
}

TEST(LandMoveCost, MudSnowAndEscarpments)
{
    {
        Mover mover;
        gameOptions.option[kOptionEnvironment] = 1;
        mover.builder.conditionFlags(5, 4, kHexMuddy);
        EXPECT_EQ(mover.cost(kFoot), 3);
        EXPECT_EQ(mover.cost(kMotorized), 4);
    }
    {
        Mover ski(87);
        gameOptions.option[kOptionEnvironment] = 1;
        ski.builder.conditionFlags(5, 4, kHexSnowy);
        EXPECT_EQ(ski.cost(kFoot), 2);
    }
    {
        Mover mover;
        mover.builder.link(kFeatureMajorEscarpment, 5, 5, 5, 4);
        EXPECT_EQ(mover.cost(kFoot), kImpassable);
        Mover mountaineer(30);
        mountaineer.builder.link(kFeatureMajorEscarpment, 5, 5, 5, 4);
        EXPECT_EQ(mountaineer.cost(kFoot), 3);
    }
    {
        Mover mover;
        mover.builder.link(kFeatureEscarpment, 5, 5, 5, 4);
        EXPECT_EQ(mover.cost(kFoot), 3);
        EXPECT_EQ(mover.cost(kMotorized), 4);
        EXPECT_EQ(mover.cost(kFoot, true, 4, 4), 1);  // another side of the hex
    }
}

TEST(LandMoveCost, RoadsAndTheRoadCost)
{
    Mover mover;
    scenarioVariables.roadCost = 3;
    mover.builder.link(kFeatureRoad, 5, 5, 5, 4);
    EXPECT_EQ(mover.cost(kMotorized), 3);  // congestion x road factor, times the road cost
    EXPECT_EQ(mover.cost(kFoot), 3);

    Mover improved;
    scenarioVariables.roadCost = 3;
    improved.builder.link(kFeatureImprovedRoad, 5, 5, 5, 4);
    EXPECT_EQ(improved.cost(kMotorized), 1);  // escapes the multiplication
    EXPECT_EQ(improved.cost(kFoot), 3);

    // A road that does not leave through the side the unit enters by is no road for it.
    Mover aside;
    scenarioVariables.roadCost = 3;
    aside.builder.feature(5, 4, kFeatureForest).link(kFeatureRoad, 5, 4, 5, 3);
    EXPECT_EQ(aside.cost(kFoot), 9);
}

TEST(LandMoveCost, RefusalsAndTheRetreatingUnit)
{
    Mover mover;
    EXPECT_EQ(mover.cost(kFoot, true, 5, 3), kImpassable);   // not adjacent
    EXPECT_EQ(mover.cost(kFoot, true, -1, 4), kImpassable);  // off the map
    mover.unit->movementLeft = 0;
    EXPECT_EQ(mover.cost(kFoot), kImpassable);
    replaceUnitStatus(mover.unit, kStatusRetreated);
    EXPECT_EQ(mover.cost(kFoot), 1);
    mover.unit->fullMovement = 0;
    EXPECT_EQ(mover.cost(kFoot), kImpassable);
}

TEST(LandMoveCost, SeenEnemiesBlockUnseenOnesDoNot)
{
    Mover mover;
    mover.builder.addUnit(1, 5, 4);
    EXPECT_EQ(mover.cost(kFoot), 1);  // not spotted
    mover.builder.spotMarks(5, 4, 0x04);
    EXPECT_EQ(mover.cost(kFoot), kBlockedByEnemy);
    EXPECT_EQ(mover.cost(kFoot, false), 1);
    EXPECT_EQ(mover.cost(10), kImpassable);  // riverine
}

TEST(LandMoveCost, SuperRiverWithoutFordingOnlyIntoASeenEnemyWithoutTheEnemyTest)
{
    Mover mover;
    mover.builder.feature(5, 4, kFeatureSuperRiver, 9).addUnit(1, 5, 4);
    mover.builder.spotMarks(5, 4, 0x04);
    EXPECT_EQ(mover.cost(kFoot, false), 4);
    EXPECT_EQ(mover.cost(kFoot, true), kBlockedByEnemy);
}

TEST(LandMoveCost, ExclusionZonesAndAirborneStacking)
{
    Mover mover;
    terrainGrid[hexIndex(5, 4)].turnState |= kHexExclusionZone1;
    EXPECT_EQ(mover.cost(kFoot), kImpassable);
    EXPECT_EQ(landMoveCost(5, 5, 5, 4, nullUnit, 0, false, kFoot, 0, true, 0).cost, kImpassable);
    terrainGrid[hexIndex(5, 5)].turnState |= kHexExclusionZone2;
    EXPECT_EQ(landMoveCost(5, 5, 5, 4, nullUnit, 0, false, kFoot, 0, true, 0).cost, 1);

    Mover airborne;
    scenarioVariables.roadCost = 2;
    EXPECT_EQ(airborne.cost(12), 2);
    for (int i = 0; i < 9; ++i)
        airborne.builder.addUnit(0, 5, 4);
    EXPECT_EQ(airborne.cost(12), kImpassable);
    EXPECT_EQ(airborne.cost(8), 2);  // air units ignore stacking
}

TEST(LandMoveCost, BattleDelayUntilTheRoundTheHexIsFree)
{
    Mover mover;
    scenarioVariables.roadCost = 5;
    mover.builder.feature(5, 4, kFeatureForest);
    terrainGrid[hexIndex(5, 4)].roundsUsedTenths = 50;  // five rounds fought there
    const MoveCost cost = landMoveCost(5, 5, 5, 4, mover.unit, 0, true, kFoot, 0, false, 0);
    // It would arrive in round 1.5 and waits until round 4.9 of its 100 points.
    EXPECT_EQ(cost.cost, 15);
    EXPECT_EQ(cost.effectiveCost, 49);
    EXPECT_EQ(cost.searchCost, 49);
    // Arriving after the battle costs no wait.
    const MoveCost late = landMoveCost(5, 5, 5, 4, mover.unit, 0, true, kFoot, 0, false, 40);
    EXPECT_EQ(late.effectiveCost, 15);
    EXPECT_EQ(late.spentBefore, 40);
}

TEST(LandMoveCost, FirstStepNeverCostsMoreThanTheMovementLeft)
{
    Mover mover;
    mover.builder.feature(5, 4, kFeatureForest);
    mover.unit->movementLeft = 2;
    EXPECT_EQ(mover.cost(kFoot), 3);  // it has acted this turn
    mover.unit->characteristics = 0;
    EXPECT_EQ(mover.cost(kFoot), 2);
    mover.unit->column = 4;  // not on the hex it leaves
    EXPECT_EQ(mover.cost(kFoot), 3);
}

TEST(LandMoveCost, ZonesOfControlAndEnemyGround)
{
    Mover mover;
    mover.builder.addUnit(1, 6, 4);  // next to the unit's hex
    mover.builder.spotMarks(6, 4, 0x04);
    // Leaving the zone: 100 x 100 x 25 / 100 / 100 = 25 more.
    EXPECT_EQ(mover.cost(kFoot, true, 5, 6), 26);
    EXPECT_EQ(mover.cost(kFoot, false, 5, 6), 1);
    // Into enemy ground: (100 x 1000 / 100) x 100 / 100 / 100 = 10 more.
    Mover intruder;
    intruder.builder.owner(5, 4, 1);
    EXPECT_EQ(intruder.cost(kFoot), 11);
    scenarioVariables.ceaseFire = 1;
    EXPECT_EQ(intruder.cost(kFoot), kImpassable);
}

TEST(LandMoveCost, LeavingAZoneOfControlByItsFormula)
{
    // A spotted enemy at (6, 4) holds a zone over (5, 5), (5, 4) and (6, 5), not over (5, 6).
    // Leaving it adds x z 25 / 100 / (100 + zocPercent), x = allowance / road cost, z the
    // force's zone cost; doubled into another zone, scaled by (200 - handicap difference) / 200,
    // at most x, at least 1 when z is 100; times the road cost.
    struct Case {
        const char* what;
        int toColumn, toRow;
        int zocCost, zocPercent, roadCost, allowance, handicap, status;
        int expected;
    };
    const Case cases[] = {
        {"out of the zone", 5, 6, 100, 0, 1, 100, 100, kStatusDefending, 26},
        {"into another zone", 6, 5, 100, 0, 1, 100, 100, kStatusDefending, 51},
        {"zone percent", 5, 6, 100, 100, 1, 100, 100, kStatusDefending, 13},
        {"zone percent into a zone", 6, 5, 100, 100, 1, 100, 100, kStatusDefending, 25},
        {"half zone cost", 5, 6, 50, 0, 1, 100, 100, kStatusDefending, 13},
        {"tiny zone cost gives nothing", 5, 6, 2, 0, 1, 100, 100, kStatusDefending, 1},
        {"full zone cost gives at least one", 5, 6, 100, 0, 1, 2, 100, kStatusDefending, 2},
        {"at most the allowance", 6, 5, 400, 0, 1, 20, 100, kStatusDefending, 21},
        {"road cost", 5, 6, 100, 0, 2, 100, 100, kStatusDefending, 2 + 12 * 2},
        {"handicap", 5, 6, 100, 0, 1, 100, 150, kStatusDefending, 19},
        {"advanced units", 5, 6, 100, 0, 1, 100, 100, kStatusAdvanced, 1},
    };
    for (const Case& c : cases) {
        Mover mover;
        mover.builder.addUnit(1, 6, 4);
        mover.builder.spotMarks(6, 4, 0x04);
        forceVariables.ZOCCost[0] = c.zocCost;
        forceVariables.globalHandicap[0] = c.handicap;
        forceVariables.globalHandicap[1] = 100;
        scenarioVariables.roadCost = c.roadCost;
        mover.unit->fullMovement = c.allowance;
        mover.unit->movementLeft = c.allowance;
        replaceUnitStatus(mover.unit, c.status);
        EXPECT_EQ(landMoveCost(5, 5, c.toColumn, c.toRow, mover.unit, 0, true, kFoot, c.zocPercent, false, 0).cost,
                  c.expected)
            << c.what;
    }
    forceVariables.ZOCCost[0] = 100;
    forceVariables.globalHandicap[0] = 100;
    scenarioVariables.roadCost = 1;
}

TEST(LandMoveCost, MudDoublesARoadButNotAnImprovedRoad)
{
    struct Case {
        int road;
        bool muddy;
        int motorized, foot;
    };
    const Case cases[] = {
        {kFeatureRoad, false, 1, 1},
        {kFeatureRoad, true, 2, 2},
        {kFeatureImprovedRoad, false, 1, 1},
        {kFeatureImprovedRoad, true, 1, 1},
    };
    for (const Case& c : cases) {
        Mover mover;
        gameOptions.option[kOptionEnvironment] = 1;
        mover.builder.feature(5, 4, kFeatureForest).link(c.road, 5, 5, 5, 4);
        if (c.muddy)
            mover.builder.conditionFlags(5, 4, kHexMuddy);
        EXPECT_EQ(mover.cost(kMotorized), c.motorized) << c.road << " muddy " << c.muddy;
        EXPECT_EQ(mover.cost(kFoot), c.foot) << c.road << " muddy " << c.muddy;
    }
}

TEST(LandMoveCost, ARoadCostBelowOneCountsAsOne)
{
    Mover mover;
    scenarioVariables.roadCost = 0;
    mover.unit->fullMovement = 10;
    mover.builder.conditionFlags(5, 4, kHexContaminated);
    EXPECT_EQ(mover.cost(kFoot), 6);  // 1 + (10 / 1) / 2
    mover.builder.owner(5, 4, 1);
    EXPECT_GT(mover.cost(kFoot), 6);
    EXPECT_EQ(scenarioRoadCost(), 1);
}

TEST(RiverineMoveCost, AlongTheRiverOnly)
{
    ScenarioBuilder builder;
    builder.link(kFeatureRiver, 5, 5, 5, 4);
    EXPECT_EQ(riverineMoveCost(5, 4, 5, 5), 1);
    EXPECT_EQ(riverineMoveCost(6, 4, 5, 5), kImpassable);
    builder.feature(6, 5, kFeatureShallowWater);
    EXPECT_EQ(riverineMoveCost(6, 5, 5, 5), kImpassable);  // the river does not leave that way
    builder.link(kFeatureRiver, 5, 5, 6, 5);
    EXPECT_EQ(riverineMoveCost(6, 5, 5, 5), 1);
    builder.feature(6, 5, kFeatureFloodedMarsh);
    EXPECT_EQ(riverineMoveCost(6, 5, 5, 5), 2);
}

TEST(HexStackingCount, CongestionNeedsTwoVehicleUnitsOverTheThreshold)
{
    ScenarioBuilder builder;
    builder.equipScenario();
    scenarioEnvironment.scale = 9;  // 40 vehicles at 1 km per hex
    CUnitType* first = builder.addUnit(0, 5, 5);
    ScenarioBuilder::giveSlots(first, {{kEqTruck, 60}});
    EXPECT_EQ(hexStackingCount(5, 5, nullUnit), 1);  // one contributor only
    CUnitType* second = builder.addUnit(0, 5, 5);
    ScenarioBuilder::giveSlots(second, {{kEqTank, 20}});
    EXPECT_EQ(hexStackingCount(5, 5, nullUnit), 2);  // (20 + 80) x 100 / 4000
    CUnitType* enemy = builder.addUnit(1, 9, 9);
    ScenarioBuilder::giveSlots(enemy, {{kEqTruck, 100}});
    EXPECT_EQ(hexStackingCount(5, 5, enemy), 1);  // an enemy counts only its own force's vehicles
    advancedRulesOff = 1;
    EXPECT_EQ(hexStackingCount(5, 5, nullUnit), 1);
}

}  // namespace

namespace {

TEST(LandMoveCost, EveryFeatureOfTheShowcaseForFootAndMotorizedUnits)
{
    // Entered from the open hex above; line features run on every side of their hex.
    struct Expected {
        int feature;
        int foot;
        int motorized;
    };
    const Expected expected[] = {
        {kFeatureArid, 1, 1},          {kFeatureSand, 2, 2},
        {kFeatureDunes, 3, kImpassable}, {kFeatureBadlands, 3, kImpassable},
        {kFeatureHills, 2, 3},         {kFeatureMountains, 3, 4},
        {kFeatureAlpine, kImpassable, kImpassable}, {kFeatureMarsh, 3, 4},
        {kFeatureFloodedMarsh, kImpassable, kImpassable}, {kFeatureShallowWater, kImpassable, kImpassable},
        {kFeatureDeepWater, kImpassable, kImpassable}, {kFeatureCropland, 2, 2},
        {kFeatureBocage, 3, 3},        {kFeatureUrban, 1, 1},
        {kFeatureDenseUrban, 2, 2},    {kFeatureUrbanRuin, 1, 1},
        {kFeatureDenseUrbanRuin, 2, 2}, {kFeatureRocky, 2, 3},
        {kFeatureEscarpment, 3, 4},    {kFeatureMajorEscarpment, kImpassable, kImpassable},
        {kFeatureWadi, 2, 3},          {kFeatureRiver, 3, 3},
        {kFeatureSuperRiver, kImpassable, kImpassable}, {kFeatureCanal, 3, 3},
        {kFeatureSuezCanal, kImpassable, kImpassable}, {kFeatureEvergreenForest, 3, 3},
        {kFeatureForest, 3, 3},        {kFeatureLightWoods, 2, 2},
        {kFeatureJungle, 4, 4},        {kFeatureFortified, 1, 1},
        {kFeatureRoad, 1, 1},          {kFeatureImprovedRoad, 1, 1},
        {kFeatureRail, 1, 1},          {kFeatureBrokenRail, 1, 1},
    };
    ScenarioBuilder builder;
    builder.equipScenario().terrainShowcase().ownAll(0);
    int count = 0;
    const ShowcaseHex* hexes = ScenarioBuilder::showcaseHexes(count);
    ASSERT_EQ(count, 34);
    for (int i = 0; i < count; ++i) {
        const ShowcaseHex& hex = hexes[i];
        ASSERT_EQ(expected[i].feature, hex.feature);
        CUnitType* unit = builder.addUnit(0, hex.column, hex.row - 1);
        unit->fullMovement = 100;
        unit->movementLeft = 100;
        unit->transportPercent = 100;
        unit->characteristics = 0x4;
        for (int movementClass : {2, 4}) {
            const int want = movementClass == 2 ? expected[i].foot : expected[i].motorized;
            EXPECT_EQ(landMoveCost(hex.column, hex.row - 1, hex.column, hex.row, unit, 0, true, movementClass, 0,
                                   false, 0)
                          .cost,
                      want)
                << "feature " << hex.feature << " class " << movementClass;
        }
        takeUnitOffMap(unit);
        hexUnitHead[hexIndex(hex.column, hex.row - 1)] = kNoUnit;
    }
}

}  // namespace

namespace {

// A map of random bytes (features with random sides, conditions, owners, spotting, captures,
// exclusion zones, battles) with random stacks of both forces.
void buildRandomMap(ScenarioBuilder& builder, std::mt19937& random)
{
    builder.equipScenario();
    scenarioVariables.roadCost = 1 + static_cast<int>(random() % 3);
    scenarioEnvironment.scale = static_cast<int>(random() % 12);
    const auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };
    for (int column = 0; column <= mapMaxColumn; ++column) {
        for (int row = 0; row <= mapMaxRow; ++row) {
            for (int feature = 1; feature <= 34; ++feature)
                if (chance(8))
                    builder.feature(column, row, feature, static_cast<std::uint8_t>(random()));
            TerrainTile& tile = terrainGrid[hexIndex(column, row)];
            tile.conditionFlags = chance(30) ? static_cast<std::uint8_t>(random() & ~kHexNonPlayable) : 0;
            if (chance(3))
                tile.conditionFlags |= kHexNonPlayable;
            tile.ownerAndWeather = static_cast<std::uint8_t>(random());
            tile.sideMarks = static_cast<std::uint8_t>(random());
            tile.turnState = chance(10) ? static_cast<std::uint8_t>(random()) : 0;
            tile.roundsUsedTenths = chance(10) ? static_cast<std::uint8_t>(1 + random() % 40) : 0;
            if (chance(20)) {
                static const int kinds[] = {kEqRifle, kEqTruck, kEqTank, kEqEngineer, kEqScout, kEqFording, kEqHeli};
                const int units = 1 + static_cast<int>(random() % 10);
                const int force = static_cast<int>(random() % 2);
                for (int u = 0; u < units; ++u) {
                    CUnitType* unit = builder.addUnit(force, column, row);
                    ScenarioBuilder::giveSlots(unit, {{kinds[random() % std::size(kinds)], 1 + static_cast<int>(random() % 80)},
                                                      {kinds[random() % std::size(kinds)], static_cast<int>(random() % 40)}});
                }
            }
        }
    }
}

// The side the search loop passes for a step: the one its neighbour table holds for the offset.
int loopSide(int fromColumn, int fromRow, int toColumn, int toRow)
{
    for (const path_loop::Neighbour& n : path_loop::neighbours()[static_cast<std::size_t>(fromColumn & 1)])
        if (fromColumn + n.column == toColumn && fromRow + n.row == toRow)
            return n.side;
    return -1;
}

// Inside a route search the price of entering a hex is kept per side crossed; every step must
// still cost what a fresh pricing gives, write the same battle lines, and do so whichever step
// into the hex is asked first, both asked one by one and as the search loop asks them (with the
// side from its neighbour table). The last seeds take a road cost from a damaged file, whose
// prices do not fit the kept 16-bit figures.
TEST(LandMoveCostInSearch, KeptPricesEqualFreshOnesOnRandomMaps)
{
    const std::uint32_t seeds[] = {1, 2, 3, 4, 5, 6, 7, 8};
    for (std::uint32_t seed : seeds) {
        std::mt19937 random(seed);
        ScenarioBuilder builder(14, 14);
        buildRandomMap(builder, random);
        if (seed >= 7)
            scenarioVariables.roadCost = 40000;
        for (int trial = 0; trial < 8; ++trial) {
            CUnitType* mover = builder.addUnit(static_cast<int>(random() % 2), static_cast<int>(random() % 15),
                                               static_cast<int>(random() % 15));
            static const int slotKinds[] = {kEqRifle, kEqTruck, kEqTank, kEqEngineer, kEqFording, kEqScout};
            ScenarioBuilder::giveSlots(mover, {{slotKinds[random() % std::size(slotKinds)], 1 + static_cast<int>(random() % 60)},
                                               {slotKinds[random() % std::size(slotKinds)], static_cast<int>(random() % 20)}});
            mover->fullMovement = static_cast<int>(random() % 120);
            mover->movementLeft = static_cast<int>(random() % 5) == 0 ? 0 : static_cast<int>(random() % 120);
            mover->transportPercent = static_cast<int>(random() % 101);
            mover->characteristics = random() % 2 == 0 ? 0 : 0x4;
            static const int statuses[] = {0, kStatusAttack, kStatusRetreated, kStatusAdvanced};
            setUnitStatus(mover, statuses[random() % std::size(statuses)]);
            static const int classes[] = {0, 1, 2, 3, 4, 4, 7, 8, 10, 11, 12, 13, 14};
            const int movementClass = classes[random() % std::size(classes)];
            const bool enemyTest = random() % 3 != 0;
            const int force = static_cast<int>(random() % 2);
            const int zocPercent = static_cast<int>(random() % 60);

            // Every step between neighbours (and a few between hexes that are not), in a random
            // order, each asked twice.
            std::vector<std::array<int, 4>> steps;
            for (int column = 0; column <= mapMaxColumn; ++column)
                for (int row = 0; row <= mapMaxRow; ++row)
                    for (int c = column - 1; c <= column + 1; ++c)
                        for (int r = row - 1; r <= row + 1; ++r)
                            if ((c != column || r != row) && (areHexesAdjacent(column, row, c, r) || random() % 4 == 0))
                                for (int repeat = 0; repeat < 2; ++repeat)
                                    steps.push_back({column, row, c, r});
            std::shuffle(steps.begin(), steps.end(), random);

            runningSearchNumber = 1000 * seed + static_cast<std::uint64_t>(trial) + 1;
            const bool loopSteps = beginLandSearchSteps(mover, force, enemyTest, movementClass, zocPercent);
            for (const auto& [fromColumn, fromRow, toColumn, toRow] : steps) {
                const int spent = static_cast<int>(random() % 50);
                std::vector<std::string> keptLines;
                std::vector<std::string> freshLines;
                MoveCost kept{};
                MoveCost fresh{};
                // Half the steps the loop's way (where it prices them), the rest one by one.
                const int side = loopSide(fromColumn, fromRow, toColumn, toRow);
                const bool byLoop = loopSteps && side >= 0 && isOnMap(toColumn, toRow) && random() % 2 == 0;
                {
                    BattleLineCapture capture(keptLines, true);
                    kept = byLoop ? landSearchStep(fromColumn, fromRow, toColumn, toRow, side, spent)
                                  : landMoveCostInSearch(fromColumn, fromRow, toColumn, toRow, mover, force,
                                                         enemyTest, movementClass, zocPercent, spent);
                }
                {
                    BattleLineCapture capture(freshLines, true);
                    searchCaches.enabled = false;
                    fresh = landMoveCost(fromColumn, fromRow, toColumn, toRow, mover, force, enemyTest, movementClass,
                                         zocPercent, false, spent);
                    searchCaches.enabled = true;
                }
                ASSERT_TRUE(kept.cost == fresh.cost && kept.effectiveCost == fresh.effectiveCost &&
                            kept.searchCost == fresh.searchCost && kept.spentBefore == fresh.spentBefore &&
                            keptLines == freshLines)
                    << "seed " << seed << " trial " << trial << " class " << movementClass << (byLoop ? " loop" : "") << " step (" << fromColumn
                    << ", " << fromRow << ") -> (" << toColumn << ", " << toRow << "): kept " << kept.cost << "/"
                    << kept.effectiveCost << ", fresh " << fresh.cost << "/" << fresh.effectiveCost;
            }
            runningSearchNumber = 0;
        }
    }
}

}  // namespace

namespace {

// The side bits between near hexes come from a table: they must be the ones the direction gives,
// in both column parities, on every offset (the hex itself included) and at the map's edges.
TEST(HexSides, NearHexesGiveTheBitOfTheirDirection)
{
    ScenarioBuilder builder;
    for (int column = -1; column <= 6; ++column)
        for (int row = -1; row <= 3; ++row)
            for (int dc = -2; dc <= 2; ++dc)
                for (int dr = -2; dr <= 2; ++dr)
                    ASSERT_EQ(hexSideToward(column + dc, row + dr, column, row),
                              hexsideBitToward(column, row, column + dc, row + dr))
                        << "(" << column << ", " << row << ") offset (" << dc << ", " << dr << ")";
}

}  // namespace

namespace {

// Searches inside one sharing window share the kept entry prices; the moving unit's own record may
// still change between them, and then a later search must not read the earlier figures.
TEST(LandMoveCostInSearch, AChangedMovingUnitInsideAWindowIsPricedAfresh)
{
    struct Change {
        const char* what;
        void (*apply)(CUnitType*);
    };
    const Change changes[] = {
        {"no movement left", [](CUnitType* u) { u->movementLeft = 0; }},
        {"lost its transport", [](CUnitType* u) { u->transportPercent = 0; }},
        {"more movement", [](CUnitType* u) { u->fullMovement = 400; }},
        {"engineers", [](CUnitType* u) { ScenarioBuilder::giveSlots(u, {{kEqEngineer, 30}, {kEqTruck, 90}}); }},
    };
    for (const Change& change : changes) {
        Mover mover;
        mover.builder.feature(5, 4, kFeatureForest).feature(6, 4, kFeatureHills);
        ScenarioBuilder::giveSlots(mover.unit, {{kEqTruck, 10}});
        const SharedSearchWindow window;
        const auto priceBoth = [&](std::uint64_t search) {
            runningSearchNumber = search;
            for (const auto& [c, r] : {std::pair{5, 4}, std::pair{6, 4}, std::pair{4, 5}}) {
                const MoveCost kept = landMoveCostInSearch(5, 5, c, r, mover.unit, 0, true, kMotorized, 0, 0);
                const MoveCost fresh = landMoveCost(5, 5, c, r, mover.unit, 0, true, kMotorized, 0, false, 0);
                EXPECT_EQ(kept.cost, fresh.cost) << change.what << " into (" << c << ", " << r << ")";
                EXPECT_EQ(kept.effectiveCost, fresh.effectiveCost) << change.what;
            }
        };
        priceBoth(1);
        change.apply(mover.unit);
        priceBoth(2);
        runningSearchNumber = 0;
    }
}

}  // namespace

namespace {

// The stack figures a step price reads are kept per force and hex; units that enter a hex between
// two searches (or inside a window, once the change is noted) must be seen by the later search.
TEST(LandMoveCostInSearch, KeptStackFiguresFollowUnitsEnteringAHex)
{
    struct Change {
        const char* what;
        int feature;  // of the entered hex
        void (*apply)(ScenarioBuilder&);
    };
    const Change changes[] = {
        {"own units fill the hex", kFeatureForest,
         [](ScenarioBuilder& b) {
             for (int i = 0; i < 9; ++i)
                 b.addUnit(0, 5, 4);
         }},
        {"fording support reaches the super river", kFeatureSuperRiver,
         [](ScenarioBuilder& b) { ScenarioBuilder::giveSlots(b.addUnit(0, 5, 4), {{kEqFording, 60}}); }},
        {"a seen enemy takes the hex", kFeatureForest, [](ScenarioBuilder& b) { b.addUnit(1, 5, 4); }},
    };
    for (const bool inWindow : {false, true}) {
        for (const Change& change : changes) {
            Mover mover;
            mover.builder.feature(5, 4, change.feature, 9).spotMarks(5, 4, 0x05);
            std::unique_ptr<SharedSearchWindow> window;
            if (inWindow)
                window = std::make_unique<SharedSearchWindow>();
            const auto price = [&](std::uint64_t search) {
                runningSearchNumber = search;
                const MoveCost kept = landMoveCostInSearch(5, 5, 5, 4, mover.unit, 0, true, kFoot, 0, 0);
                searchCaches.enabled = false;
                const MoveCost fresh = landMoveCost(5, 5, 5, 4, mover.unit, 0, true, kFoot, 0, false, 0);
                searchCaches.enabled = true;
                runningSearchNumber = 0;
                EXPECT_EQ(kept.cost, fresh.cost) << change.what << (inWindow ? " in a window" : "");
                return fresh.cost;
            };
            const int before = price(1);
            change.apply(mover.builder);
            if (inWindow)
                noteMovementStateChange();
            EXPECT_NE(price(2), before) << change.what << ": the change must matter to the price";
        }
    }
}

}  // namespace

namespace {

std::vector<std::pair<int, int>> neighboursOf(int column, int row)
{
    std::vector<std::pair<int, int>> neighbours;
    for (int c = column - 1; c <= column + 1; ++c)
        for (int r = row - 1; r <= row + 1; ++r)
            if ((c != column || r != row) && isOnMap(c, r) && areHexesAdjacent(column, row, c, r))
                neighbours.emplace_back(c, r);
    return neighbours;
}

// Prices every step of the map for the mover as a new search would (kept figures, battle lines
// captured) and afresh with the caches off, and hands both to `visit` while the caches are still
// off. Stops at the first step whose visit failed fatally.
template <class Visit>
void priceEveryStepBothWays(const CUnitType* mover, int movementClass, Visit&& visit)
{
    ++runningSearchNumber;
    for (int column = 0; column <= mapMaxColumn; ++column)
        for (int row = 0; row <= mapMaxRow; ++row)
            for (const auto& [c, r] : neighboursOf(column, row)) {
                std::vector<std::string> lines;
                const BattleLineCapture capture(lines, true);
                const MoveCost kept = landMoveCostInSearch(column, row, c, r, mover, 0, true, movementClass, 0, 0);
                searchCaches.enabled = false;
                const MoveCost fresh = landMoveCost(column, row, c, r, mover, 0, true, movementClass, 0, false, 0);
                visit(column, row, c, r, kept, fresh);
                searchCaches.enabled = true;
                if (::testing::Test::HasFatalFailure())
                    return;
            }
}

// Inside a sharing window the kept entry prices serve every later search of a unit with the same
// profile. A second unit that differs from the first in one figure a price reads must be priced
// afresh, and one that differs in nothing may share: both must pay what a fresh pricing gives.
TEST(LandMoveCostInSearch, UnitsShareKeptPricesOnlyWithAnEqualProfile)
{
    struct Variation {
        const char* what;
        int force;
        int iconType;
        void (*apply)(CUnitType*);
        int engineers = 80;  // of both units before the change
    };
    const Variation variations[] = {
        {"nothing", 0, 10, [](CUnitType*) {}},
        {"transport", 0, 10, [](CUnitType* u) { u->transportPercent = 0; }},
        {"full movement", 0, 10, [](CUnitType* u) { u->fullMovement = 300; }},
        {"vehicles", 0, 10,
         [](CUnitType* u) { ScenarioBuilder::giveSlots(u, {{kEqTruck, 90}, {kEqRifle, 30}, {kEqEngineer, 80}}); }},
        // Engineers give river crossing strength as well: each of these changes one figure alone.
        {"crossing strength", 0, 10,
         [](CUnitType* u) { ScenarioBuilder::giveSlots(u, {{kEqTruck, 20}, {kEqRifle, 30}, {kEqEngineer, 20}}); }},
        {"major fording strength", 0, 10,
         [](CUnitType* u) {
             ScenarioBuilder::giveSlots(u, {{kEqTruck, 20}, {kEqRifle, 30}, {kEqEngineer, 40}, {kEqFording, 20}});
         }},
        {"engineering spent", 0, 10,
         [](CUnitType* u) {
             u->movementLeft = 0;
             replaceUnitStatus(u, kStatusRetreated);
         }},
        {"amphibious", 0, 58, [](CUnitType*) {}},
        {"mountain", 0, 30, [](CUnitType*) {}},
        {"ski", 0, 87, [](CUnitType*) {}},
        // Without engineers, whose strength falls with the movement left.
        {"no movement left", 0, 10, [](CUnitType* u) { u->movementLeft = 0; }, 0},
        {"off the map", 0, 10, [](CUnitType* u) { takeUnitOffMap(u); }},
        {"the other force", 1, 10, [](CUnitType*) {}},
    };
    for (const Variation& variation : variations) {
        bool mattered = false;
        for (std::uint32_t seed : {11u, 12u, 13u, 14u}) {
            std::mt19937 random(seed);
            ScenarioBuilder builder(14, 14);
            buildRandomMap(builder, random);
            gameOptions.option[kOptionEnvironment] = 1;
            const auto setUp = [&](CUnitType* unit) {
                ScenarioBuilder::giveSlots(unit, {{kEqTruck, 20}, {kEqRifle, 30}, {kEqEngineer, variation.engineers}});
                unit->fullMovement = 100;
                unit->movementLeft = 100;
                unit->transportPercent = 50;
                unit->characteristics = 0x4;
            };
            CUnitType* first = builder.addUnit(0, 3, 3);
            setUp(first);
            CUnitType* second = builder.addUnit(variation.force, 9, 9, variation.iconType);
            setUp(second);
            variation.apply(second);
            for (const int movementClass : {0, 2, 3, 4}) {
                const SharedSearchWindow window;
                for (const CUnitType* mover : {first, second}) {
                    priceEveryStepBothWays(mover, movementClass, [&](int column, int row, int c, int r,
                                                                     const MoveCost& kept, const MoveCost& fresh) {
                        const MoveCost firsts =
                            landMoveCost(column, row, c, r, first, 0, true, movementClass, 0, false, 0);
                        mattered = mattered || firsts.cost != fresh.cost;
                        ASSERT_EQ(kept.cost, fresh.cost)
                            << variation.what << ", seed " << seed << ", class " << movementClass << ", (" << column
                            << ", " << row << ") -> (" << c << ", " << r << ")";
                    });
                    ASSERT_FALSE(::testing::Test::HasFatalFailure());
                }
            }
            runningSearchNumber = 0;
        }
        if (std::string(variation.what) != "nothing") {
            EXPECT_TRUE(mattered) << variation.what << ": the figure must change some price";
        }
    }
}

}  // namespace

namespace {

// About a third of the map's hexes, drawn at random.
template <class Visit>
void someHexes(std::mt19937& random, Visit&& visit)
{
    for (int column = 0; column <= mapMaxColumn; ++column)
        for (int row = 0; row <= mapMaxRow; ++row)
            if (random() % 3 == 0)
                visit(column, row);
}

// The terrain part of an entry price is kept across units and searches, as long as the hex's
// terrain stays the same. Whatever changes the map between two searches (the weather, a bridge, a
// road, owners in a cease-fire, a unit entering, the road cost, the weather rules) must show in the
// next search's prices: each must equal a fresh pricing, for movers of several classes and traits.
TEST(LandMoveCostInSearch, KeptTerrainPricesFollowMapChangesBetweenSearches)
{
    struct Change {
        const char* what;
        void (*apply)(ScenarioBuilder&, std::mt19937&);
        void (*prepare)(ScenarioBuilder&, std::mt19937&) = nullptr;  // before the first search
    };
    // Roads over rivers: bridges for the changes to blow or repair.
    const auto bridges = [](ScenarioBuilder& b, std::mt19937& random) {
        someHexes(random, [&](int c, int r) {
            b.feature(c, r, kFeatureRoad, 0x3F).feature(c, r, kFeatureRiver, 0x3F);
            if (random() % 2 == 0)
                destroyBridgeAtHex(c, r);
        });
    };
    const Change changes[] = {
        {"the weather turns",
         [](ScenarioBuilder&, std::mt19937&) {
             zoneWeather[0].temperature = 5;
             updateHexWeather();
         }},
        {"bombardment churns mud",
         [](ScenarioBuilder&, std::mt19937& random) {
             someHexes(random, [](int c, int r) { bombardmentMud(c, r, 1000000000); });
         }},
        {"bridges are blown",
         [](ScenarioBuilder&, std::mt19937& random) {
             someHexes(random, [](int c, int r) { destroyBridgeAtHex(c, r); });
         },
         bridges},
        {"blown bridges are repaired",
         [](ScenarioBuilder&, std::mt19937& random) {
             someHexes(random, [](int c, int r) { repairBridgeAtHex(c, r, false); });
         },
         bridges},
        {"hexes change hands in a cease-fire",
         [](ScenarioBuilder&, std::mt19937& random) {
             scenarioVariables.ceaseFire = 1;
             someHexes(random, [&](int c, int r) { updateHexOwnership(c, r, static_cast<int>(random() % 2), true); });
         }},
        {"roads are built", [](ScenarioBuilder& b, std::mt19937& random) {
             someHexes(random, [&](int c, int r) { b.feature(c, r, kFeatureRoad, 0x3F); });
         }},
        {"the terrain is redrawn",
         [](ScenarioBuilder& b, std::mt19937& random) {
             someHexes(random, [&](int c, int r) {
                 const int feature = 1 + static_cast<int>(random() % 34);
                 b.feature(c, r, feature, terrainGrid[hexIndex(c, r)].has(feature) ? 0 : 1);
             });
         }},
        {"the ground is contaminated", [](ScenarioBuilder& b, std::mt19937& random) {
             someHexes(random, [&](int c, int r) { b.conditionFlags(c, r, terrainGrid[hexIndex(c, r)].conditionFlags | kHexContaminated); });
         }},
        {"exclusion zones are marked",
         [](ScenarioBuilder& b, std::mt19937& random) {
             someHexes(random, [&](int c, int r) {
                 b.hexByte(c, r, 41, static_cast<std::uint8_t>(terrainGrid[hexIndex(c, r)].turnState | kHexExclusionZone1));
             });
         }},
        {"refugees take to the roads",
         [](ScenarioBuilder& b, std::mt19937& random) {
             someHexes(random, [&](int c, int r) {
                 b.hexByte(c, r, 40, static_cast<std::uint8_t>(terrainGrid[hexIndex(c, r)].sideMarks | 0xC0));
             });
         }},
        {"plain roads are laid over improved ones",
         [](ScenarioBuilder& b, std::mt19937&) {
             for (int c = 0; c <= mapMaxColumn; ++c)
                 for (int r = 0; r <= mapMaxRow; ++r)
                     if (const std::uint8_t sides = terrainGrid[hexIndex(c, r)].byteAt(kFeatureImprovedRoad); sides != 0)
                         b.feature(c, r, kFeatureRoad, sides);
         },
         // Mud tells the two apart.
         [](ScenarioBuilder& b, std::mt19937&) {
             for (int c = 0; c <= mapMaxColumn; ++c)
                 for (int r = 0; r <= mapMaxRow; ++r)
                     if (terrainGrid[hexIndex(c, r)].has(kFeatureImprovedRoad))
                         b.conditionFlags(c, r, terrainGrid[hexIndex(c, r)].conditionFlags | kHexMuddy);
         }},
        {"units enter empty hexes", [](ScenarioBuilder& b, std::mt19937& random) {
             someHexes(random, [&](int c, int r) {
                 CUnitType* unit = b.addUnit(static_cast<int>(random() % 2), c, r);
                 ScenarioBuilder::giveSlots(unit, {{kEqTruck, 40}, {kEqRifle, 20}});
             });
         }},
        {"the road cost changes", [](ScenarioBuilder&, std::mt19937&) { ++scenarioVariables.roadCost; }},
        {"weather stops counting", [](ScenarioBuilder&, std::mt19937&) { gameOptions.option[kOptionEnvironment] = 0; }},
    };
    for (const Change& change : changes) {
        bool mattered = false;
        for (std::uint32_t seed : {21u}) {
            std::mt19937 random(seed);
            ScenarioBuilder builder(14, 14);
            buildRandomMap(builder, random);
            // Refugees are rare: most hexes' prices then follow from their terrain.
            for (TerrainTile& tile : terrainGrid)
                tile.sideMarks &= 0x3F;
            builder.seed(seed);
            gameOptions.option[kOptionEnvironment] = 1;
            scenarioVariables.ceaseFire = 0;
            struct MoverKind {
                int iconType;
                int transportPercent;
            };
            std::vector<CUnitType*> movers;
            for (const MoverKind kind : {MoverKind{10, 0}, MoverKind{10, 100}, MoverKind{30, 100}, MoverKind{87, 100}}) {
                CUnitType* unit = builder.addUnit(0, 0, static_cast<int>(movers.size()), kind.iconType);
                ScenarioBuilder::giveSlots(unit, {{kEqTruck, 20}, {kEqRifle, 30}});
                unit->fullMovement = 100;
                unit->movementLeft = 100;
                unit->transportPercent = kind.transportPercent;
                unit->characteristics = 0x4;
                movers.push_back(unit);
            }
            if (change.prepare != nullptr)
                change.prepare(builder, random);
            std::vector<int> before;
            const auto priceAll = [&](std::vector<int>* freshCosts, const std::vector<int>* earlier) {
                std::size_t next = 0;
                for (const int movementClass : {0, 2, 4, 13})
                    for (const CUnitType* mover : movers) {
                        priceEveryStepBothWays(mover, movementClass, [&](int column, int row, int c, int r,
                                                                         const MoveCost& kept, const MoveCost& fresh) {
                            if (freshCosts != nullptr)
                                freshCosts->push_back(fresh.cost);
                            if (earlier != nullptr && next < earlier->size())
                                mattered = mattered || (*earlier)[next] != fresh.cost;
                            ++next;
                            ASSERT_EQ(kept.cost, fresh.cost)
                                << change.what << ", seed " << seed << ", class " << movementClass << ", (" << column
                                << ", " << row << ") -> (" << c << ", " << r << ")";
                        });
                        if (::testing::Test::HasFatalFailure())
                            return;
                    }
            };
            priceAll(&before, nullptr);
            change.apply(builder, random);
            priceAll(nullptr, &before);
            runningSearchNumber = 0;
        }
        EXPECT_TRUE(mattered) << change.what << ": the change must matter to some price";
    }
}

}  // namespace
