// A unit's facing, the overrun hex search that chooses it, and the escape hex of a beaten unit.
#include "engine/unit_facing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/random_numbers.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"

namespace {

using zarvonne::test::ScenarioBuilder;

std::uint32_t facingOf(const CUnitType* unit) { return unit->characteristics & kAllFacingBits; }

TEST(SetUnitFacing, OneBitPerDirectionCode)
{
    struct Case {
        int direction;
        std::uint32_t bit;
    };
    const Case cases[] = {{0, 0x2000},  {1, 0x4000},  {2, 0x40000}, {3, 0x8000},
                          {4, 0x10000}, {5, 0x20000}, {6, 0x40000}, {7, 0x40000}};
    for (const Case& c : cases) {
        ScenarioBuilder builder;
        CUnitType* unit = builder.addUnit(0, 5, 5);
        unit->characteristics |= kAllFacingBits | 0x4;
        setUnitFacing(unit, c.direction);
        EXPECT_EQ(facingOf(unit), c.bit) << c.direction;
        EXPECT_NE(unit->characteristics & 0x4, 0u) << "other bits stay";
    }
}

TEST(SetUnitFacing, UnitsOffTheMapOrWithoutItemsAreLeftAlone)
{
    ScenarioBuilder builder;
    CUnitType* away = builder.addUnitOffMap(0);
    CUnitType* empty = builder.addUnit(0, 5, 5, 10, 0);
    setUnitFacing(away, 0);
    setUnitFacing(empty, 0);
    EXPECT_EQ(facingOf(away), 0u);
    EXPECT_EQ(facingOf(empty), 0u);
}

TEST(SetUnitFacing, ChosenTowardTheNearestEnemyGround)
{
    ScenarioBuilder builder;
    builder.ownAll(0);
    CUnitType* unit = builder.addUnit(0, 5, 5);
    unit->characteristics |= 0x4000;
    // Nothing of the enemy's within six rings: the facing stays.
    builder.owner(5, 12, 1);
    setUnitFacing(unit, kFacingChosenAnew);
    EXPECT_EQ(facingOf(unit), 0x4000u);
    // Searching the whole map finds it, to the south: the direction from there to the unit is
    // north (4).
    setUnitFacing(unit, kFacingChosenAnew, true);
    EXPECT_EQ(facingOf(unit), facingBitOf(hexDirection(5, 12, 5, 5)));
    EXPECT_EQ(facingOf(unit), 0x10000u);
    // A nearer ring wins over a crowded hex further out; water does not count.
    builder.owner(5, 3, 1).owner(6, 5, 1).feature(6, 5, kFeatureDeepWater);
    builder.addUnit(1, 5, 12);
    setUnitFacing(unit, kFacingChosenAnew);
    EXPECT_EQ(facingOf(unit), facingBitOf(hexDirection(5, 3, 5, 5)));
}

// Two enemy hexes of the same ring and the same count: the one visited later takes the place of
// the first when rnd(1, 100) is at most 50. That draw is the only one.
TEST(SetUnitFacing, EqualHexesAreSettledByOneDraw)
{
    std::vector<std::pair<int, int>> order;
    int later = 0;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        ScenarioBuilder builder;
        builder.ownAll(0).owner(5, 4, 1).owner(5, 6, 1);
        if (order.empty())
            walkHexRing(5, 5, 1, [&order](int c, int r, int) {
                if (c == 5 && (r == 4 || r == 6))
                    order.emplace_back(c, r);
                return false;
            });
        ASSERT_EQ(order.size(), 2u);
        CUnitType* unit = builder.addUnit(0, 5, 5);
        builder.seed(seed);
        std::uint32_t copy = seed;
        const bool takesLater = rndFrom(copy, 1, 100) <= 50;
        const auto& chosen = takesLater ? order[1] : order[0];
        setUnitFacing(unit, kFacingChosenAnew);
        EXPECT_EQ(facingOf(unit), facingBitOf(hexDirection(chosen.first, chosen.second, 5, 5))) << seed;
        EXPECT_EQ(rndState, copy) << seed;
        later += takesLater ? 1 : 0;
    }
    EXPECT_GT(later, 10);
    EXPECT_LT(later, 30);
}

// The second force counts the enemy units it cannot see; the first counts such a hex as 2.
TEST(FindOverrunHex, CountsTheEnemyInView)
{
    struct Case {
        int force;
        bool spotted;
        int expectedCount;
    };
    const Case cases[] = {{0, false, 2}, {0, true, 4}, {1, false, 4}, {1, true, 4}};
    for (const Case& c : cases) {
        ScenarioBuilder builder;
        builder.ownAll(c.force).owner(5, 4, 1 - c.force);
        for (int i = 0; i < 3; ++i)
            builder.addUnit(1 - c.force, 5, 4);
        if (c.spotted)
            builder.spotAll(0xFF);
        CUnitType* unit = builder.addUnit(c.force, 5, 5);
        int direction = -1;
        int count = -1;
        ASSERT_TRUE(findOverrunHex(unit, false, direction, count));
        EXPECT_EQ(count, c.expectedCount) << c.force << "/" << c.spotted;
        EXPECT_EQ(direction, hexDirection(5, 4, 5, 5));
    }
}

TEST(FindEscapeHex, AwayFromTheEnemyOrNone)
{
    ScenarioBuilder builder;
    builder.ownAll(0);
    CUnitType* unit = builder.addUnit(0, 5, 5);
    int column = 0;
    int row = 0;
    EXPECT_FALSE(findEscapeHex(unit, column, row));
    EXPECT_EQ(column, kOffMap);
    EXPECT_EQ(row, kOffMap);

    // Enemy ground two hexes to the north: the escape hex is the neighbour to the south.
    builder.owner(5, 3, 1);
    ASSERT_TRUE(findEscapeHex(unit, column, row));
    EXPECT_EQ(column, 5);
    EXPECT_EQ(row, 6);
    EXPECT_TRUE(areHexesAdjacent(5, 5, column, row));
}

}  // namespace
