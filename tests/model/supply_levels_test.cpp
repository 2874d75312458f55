// Tests of the supply levels of the map: the fringe, the reach of supply units, exclusion zones,
// the supply figures of a hex and a force, and water crossings.
#include "model/supply_levels.h"

#include <gtest/gtest.h>

#include "engine/supply_paths.h"
#include "model/figures_fixture.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"

namespace {

using namespace zarvonne::test;

// Gives the tests a map on which they lay down levels and units by hand and read the outcome back.
// Forces are indexed from 0: force 2 in a comment is index 1.
class SupplyLevels : public ::testing::Test {
protected:
    void SetUp() override
    {
        installFixtureEquipment();
        scenarioEnvironment.scale = 9;
        gameOptions.option[kOptionNewSupplyRules] = 0;
        gameOptions.option[kOptionEnvironment] = 0;
        for (auto& grid : forceSupplyGrid)
            std::fill(std::begin(grid), std::end(grid), 0);
        // The levels are laid down by hand: the trace must leave them.
        setSupplyTraceOverride([](int) {});
    }
    // The override outlives the fixture object; left in place, the empty trace would also serve
    // later tests in the same program.
    void TearDown() override { setSupplyTraceOverride(nullptr); }
    // Level bits come in pairs, the even bit for force 0 and the odd one for force 1: 0x01, 0x04,
    // 0x10 and 0x40 are levels 1 to 4 of force 0, and 0x02, 0x08, 0x20 and 0x80 those of force 1.
    std::uint8_t& levels(int c, int r) { return terrainGrid[hexIndex(c, r)].supplyLevels; }
    // Bit 0x10 puts the hex in the supply net of force 0, bit 0x20 in that of force 1.
    std::uint8_t& marks(int c, int r) { return terrainGrid[hexIndex(c, r)].sideMarks; }
    ScenarioBuilder builder;
};

TEST_F(SupplyLevels, WithoutAdvancedRulesEveryHexIsFullySupplied)
{
    advancedRulesOff = 1;
    levels(3, 3) = 0x80;
    updateSupplyLevels(0);
    for (auto [c, r] : {std::pair{0, 0}, {3, 3}, {19, 19}}) {
        EXPECT_EQ(marks(c, r) & 0x10, 0x10);
        EXPECT_EQ(levels(c, r) & 0x01, 0x01);
    }
    // The update has added 0x01 to the 0x80 laid down; the mask 0xAA keeps the odd bits, which
    // belong to force 1.
    EXPECT_EQ(levels(3, 3) & 0xAA, 0x80);  // force 2 untouched
    EXPECT_EQ(terrainGrid[hexIndex(25, 25)].supplyLevels, 0);  // outside the bounds
}

// The fringe is level 4 on a neighbour of a supplied hex. (5, 7) touches the new fringe hex (5, 6)
// but no supplied one and stays at 0, so a fringe hex must not feed a further one.
TEST_F(SupplyLevels, FringeIsOneHexWide)
{
    levels(5, 5) = 0x01;
    builder.addUnit(0, 5, 6);  // next to the supplied hex
    builder.addUnit(0, 5, 7);  // two hexes away
    updateSupplyLevels(0);
    EXPECT_EQ(levels(5, 6), 0x40);
    EXPECT_EQ(forceSupplyGrid[0][hexIndex(5, 6)], 2500);
    EXPECT_EQ(levels(5, 7), 0);
    EXPECT_EQ(marks(5, 6) & 0x10, 0x10);
    EXPECT_EQ(marks(5, 7) & 0x10, 0);
    EXPECT_EQ(bestSupplyLevel(5, 6, 0), 4);
}

// A supply unit betters the hexes it reaches by one level: 4 becomes 3 at (5, 5) and 2 becomes 1
// at (5, 6). (9, 9) lies beyond radius 2 and keeps level 3.
TEST_F(SupplyLevels, SupplyUnitsRaiseTheLevelsTheyReach)
{
    CUnitType* supply = builder.addUnit(0, 5, 5, 123);
    giveSlots(supply, {{kTruck, 5}});
    levels(5, 5) = 0x40;
    levels(5, 6) = 0x04;
    levels(9, 9) = 0x10;  // far, but joined over open ground when the radius is unlimited
    forceVariables.roadSupplyRadius[0] = 2;
    updateSupplyLevels(0);
    EXPECT_EQ(bestSupplyLevel(5, 5, 0), 3);
    EXPECT_EQ(bestSupplyLevel(5, 6, 0), 1);
    EXPECT_EQ(bestSupplyLevel(9, 9, 0), 3);
    // Radius 0 means unlimited, not none, so this update takes (9, 9) from 3 to 2.
    forceVariables.roadSupplyRadius[0] = 0;
    updateSupplyLevels(0);
    EXPECT_EQ(bestSupplyLevel(9, 9, 0), 2);
    // The reach grid is working space and has to come back zeroed; ASSERT stops at the first
    // leftover mark.
    for (std::uint8_t mark : supplyReachGrid)
        ASSERT_EQ(mark, 0);
}

TEST_F(SupplyLevels, EnemyUnitsBlockTheReach)
{
    CUnitType* supply = builder.addUnit(0, 5, 5, 123);
    giveSlots(supply, {{kTruck, 5}});
    builder.addUnit(1, 5, 8);
    levels(5, 7) = 0x40;
    levels(5, 6) = 0x40;
    // With radius 5, distance is no obstacle to (5, 7), two hexes from the supply unit; the enemy
    // at (5, 8) is what keeps it at 4.
    forceVariables.roadSupplyRadius[0] = 5;
    updateSupplyLevels(0);
    EXPECT_EQ(bestSupplyLevel(5, 6, 0), 3);
    EXPECT_EQ(bestSupplyLevel(5, 7, 0), 4);  // next to the enemy: not reached
}

// No level is laid down here, so level 2 and the mark 0x20 come from the zone flag. The hex is in
// supply for force 1 and yet blocked for supply types 0 to 6.
TEST_F(SupplyLevels, ExclusionZonesAreLevelTwoAndBlockEverything)
{
    terrainGrid[hexIndex(4, 4)].turnState |= kHexExclusionZone2;
    updateSupplyLevels(1);
    EXPECT_EQ(bestSupplyLevel(4, 4, 1), 2);
    EXPECT_EQ(marks(4, 4) & 0x20, 0x20);
    for (int type = 0; type <= 6; ++type)
        EXPECT_TRUE(isSupplyBlocked(4, 4, type, 1)) << type;
    EXPECT_FALSE(isSupplyBlocked(3, 3, kSupplyAny, 1));
}

TEST_F(SupplyLevels, HexSupplyPercent)
{
    forceNames[0].supply = 90;
    levels(5, 5) = 0x10;
    builder.feature(5, 5, kFeatureMarsh);
    EXPECT_EQ(hexSupplyPercent(5, 5, 0), 30);  // 90 / 2, then * 2 / 3
    levels(5, 5) = 0x04;
    EXPECT_EQ(hexSupplyPercent(5, 5, 0), 67);
    levels(5, 5) = 0x08;  // force 2's bit
    EXPECT_EQ(hexSupplyPercent(5, 5, 0), 0);
    gameOptions.option[kOptionNewSupplyRules] = 1;
    // Under the new rules the figure decides: 90 * 5000 / 10000 is 45, with no cut for the marsh
    // that is still there.
    forceSupplyGrid[0][hexIndex(5, 5)] = 5000;
    EXPECT_EQ(hexSupplyPercent(5, 5, 0), 45);
}

TEST_F(SupplyLevels, HexSupplyPercentByLevelAndTerrain)
{
    // P = 90: level 1 keeps it, level 2 takes 3/4, levels 3 and 4 take 1/2 and 1/4 and then
    // 2/3 of that in marsh, flooded marsh or mountains; the best level of the force counts.
    struct Case {
        std::uint8_t levels;
        int feature;  // 0: open ground
        int force;
        int expected;
    };
    // The remainder is dropped at each step: level 4 in the mountains is 90 / 4 = 22, then 22 * 2
    // / 3 = 14, where a single division of 90 by 6 would give 15. 0x41 holds levels 1 and 4 and
    // counts as 1, so the mountains take nothing.
    const Case cases[] = {
        {0x01, 0, 0, 90},  {0x01, kFeatureMountains, 0, 90},  {0x04, 0, 0, 67},
        {0x04, kFeatureMountains, 0, 67},  {0x10, 0, 0, 45},  {0x10, kFeatureMountains, 0, 30},
        {0x10, kFeatureFloodedMarsh, 0, 30}, {0x40, 0, 0, 22},  {0x40, kFeatureMountains, 0, 14},
        {0x40, kFeatureMarsh, 0, 14},       {0x41, kFeatureMountains, 0, 90},  {0x50, 0, 0, 45},
        {0x80, 0, 1, 22},                   {0x80, kFeatureMountains, 1, 14},  {0x02, 0, 1, 90},
        {0x80, 0, 0, 0},
    };
    forceNames[0].supply = 90;
    forceNames[1].supply = 90;
    for (const Case& c : cases) {
        levels(5, 5) = c.levels;
        // The cases share one hex, so features left by the case before are switched off; feature 0
        // matches none and leaves open ground.
        for (int feature : {kFeatureMountains, kFeatureMarsh, kFeatureFloodedMarsh})
            builder.feature(5, 5, feature, feature == c.feature ? 1 : 0);
        EXPECT_EQ(hexSupplyPercent(5, 5, c.force), c.expected)
            << "levels " << int(c.levels) << " feature " << c.feature << " force " << c.force;
    }
}

TEST_F(SupplyLevels, DeliveryAndTransport)
{
    forceNames[0].supply = 90;
    // The last two arguments multiply to the percent lost, up to 50: 30 * 2 is held at 50 and
    // leaves 45 of 90, while 10 * 2 leaves 72.
    EXPECT_EQ(supplyDeliveryPercent(0, 30, 2), 45);  // the handicap loses 50, not 60
    EXPECT_EQ(supplyDeliveryPercent(0, 10, 2), 72);
    forceVariables.globalRailcap[0][1] = 100;
    EXPECT_EQ(forceTransportSupplyRatio(0, 1), 0);  // no units on the map
    CUnitType* unit = builder.addUnit(0, 3, 3);
    giveSlots(unit, {{kTruck, 10}, {kRifle, 50}});
    // (100 + 3 * 10) * 15 / (30 + 50)
    EXPECT_EQ(forceTransportSupplyRatio(0, 1), 24);
    unit->characteristics |= kCharCommitted;
    EXPECT_EQ(forceTransportSupplyRatio(0, 1), 18);
    EXPECT_EQ(supplyDeliveryPercent(2, 0, 1), 0);
}

// Eight engineers give 72 and seven give 63, so the strength kSupplyType3 asks for lies above 63
// and not above 72. kSupplyType4 accepts the weaker unit, but not on a hex owned by the other
// force.
TEST_F(SupplyLevels, CrossingARiverNeedsEnoughEngineers)
{
    builder.feature(6, 6, kFeatureRiver, 1);
    CUnitType* engineers = builder.addUnit(0, 6, 6, 55);
    engineers->proficiency = 100;
    giveSlots(engineers, {{kEngineer, 8}});  // crossing strength 72
    EXPECT_TRUE(crossingAvailable(6, 6, kSupplyType3, 0));
    giveSlots(engineers, {{kEngineer, 7}});  // 63
    EXPECT_FALSE(crossingAvailable(6, 6, kSupplyType3, 0));
    EXPECT_TRUE(crossingAvailable(6, 6, kSupplyType4, 0));
    terrainGrid[hexIndex(6, 6)].ownerAndWeather |= kHexOwnerForce2;
    EXPECT_FALSE(crossingAvailable(6, 6, kSupplyType4, 0));
    EXPECT_TRUE(crossingAvailable(6, 6, kSupplyOverland, 0));  // a plain river bank is land
}

// The update both sets and clears: the unit outside the net starts with the flag and must lose it,
// and the one on deep water gets it though the test gives its hex no mark.
TEST_F(SupplyLevels, UnitsInSupply)
{
    CUnitType* inNet = builder.addUnit(0, 2, 2);
    CUnitType* outside = builder.addUnit(0, 3, 3);
    CUnitType* afloat = builder.addUnit(1, 4, 4);
    builder.feature(4, 4, kFeatureDeepWater);
    marks(2, 2) = 0x10;
    outside->characteristics |= kCharInSupply;
    updateUnitsInSupplyFlag();
    EXPECT_NE(inNet->characteristics & kCharInSupply, 0u);
    EXPECT_EQ(outside->characteristics & kCharInSupply, 0u);
    EXPECT_NE(afloat->characteristics & kCharInSupply, 0u);
    CUnitType* depot = builder.addUnit(1, 7, 7, 123);
    EXPECT_TRUE(hexHasSupplyUnit(7, 7));
    EXPECT_FALSE(hexHasSupplyUnit(2, 2));
    (void)depot;
}

}  // namespace
