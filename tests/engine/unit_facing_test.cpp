// A unit's facing, the overrun hex search that chooses it, and the escape hex of a beaten unit.
#include "engine/unit_facing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/hex_spotting.h"
#include "model/hex_stack_queries.h"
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

// The overrun hex search walking every ring from the first outward, each hex asked in full: what
// the search must answer, hex for hex and draw for draw, however it finds the ring.
struct RingWalkAnswer {
    bool found = false;
    int direction = 0;
    int count = 0;
};

RingWalkAnswer ringWalkOverrunHex(const CUnitType* unit, bool wide)
{
    RingWalkAnswer answer;
    if (!isUnitInTable(unit) || !isOnMap(unit->column, unit->row) || !unitHasEquipment(unit))
        return answer;
    const int rings = wide ? std::max(mapMaxColumn, mapMaxRow) : 6;
    const int side = unitForce(unit);
    for (int ring = 1; ring <= rings && !answer.found; ++ring)
        walkHexRing(unit->column, unit->row, ring, [&](int c, int r, int) {
            const HexRef hex = makeHexRef(c, r);
            if (!hex.isPlayableHex() || hex.hexHasShallowWater() || hex.hexHasDeepWater() || hexOwner(c, r) != 1 - side)
                return false;
            int n = 2;
            if (hexSpottedState(c, r, side) || side == 1)
                n = countHexStackOfSide(c, r, 1 - side) + 1;
            if (n > answer.count || (n == answer.count && rnd(1, 100) <= 50)) {
                answer.direction = hexDirection(c, r, unit->column, unit->row);
                answer.count = n;
            }
            answer.found = true;
            return false;
        });
    return answer;
}

// The search and the facing it sets agree with the ring walk from the same random state, and
// leave the generator where the ring walk leaves it.
void expectAsTheRingWalk(CUnitType* unit, bool wide, std::uint32_t seed, const std::string& what)
{
    const std::uint32_t facingBefore = unit->characteristics;
    rndState = seed;
    const RingWalkAnswer expected = ringWalkOverrunHex(unit, wide);
    const std::uint32_t drawnTo = rndState;

    rndState = seed;
    int direction = -1;
    int count = -1;
    const bool found = findOverrunHex(unit, wide, direction, count);
    EXPECT_EQ(found, expected.found) << what;
    EXPECT_EQ(direction, expected.direction) << what;
    EXPECT_EQ(count, expected.count) << what;
    EXPECT_EQ(rndState, drawnTo) << what;

    rndState = seed;
    setUnitFacing(unit, kFacingChosenAnew, wide);
    const std::uint32_t expectedFacing = expected.found
        ? (facingBefore & ~kAllFacingBits) | facingBitOf(expected.direction) : facingBefore;
    EXPECT_EQ(unit->characteristics, expectedFacing) << what;
    EXPECT_EQ(rndState, drawnTo) << what;
    unit->characteristics = facingBefore;
}

struct Hex {
    int column;
    int row;
};

// Every hex of a ring around a hex, in the order the ring is walked.
std::vector<Hex> ringHexes(int column, int row, int radius)
{
    std::vector<Hex> hexes;
    walkHexRing(column, row, radius, [&hexes](int c, int r, int) {
        hexes.push_back({c, r});
        return false;
    });
    return hexes;
}

// One map for the search: its bounds, the unit's hex and the enemy ground painted by `paint` on a
// map otherwise the unit's own (`enemy` names the other force).
struct SearchLayout {
    std::string name;
    int maxColumn;
    int maxRow;
    Hex unit;
    std::function<void(ScenarioBuilder&, int enemy)> paint;
};

// Enemy ground along one row or one column of a 30 x 25 map.
std::function<void(ScenarioBuilder&, int)> enemyAlongRow(int row)
{
    return [row](ScenarioBuilder& b, int e) {
        for (int c = 0; c <= 29; ++c)
            b.owner(c, row, e);
    };
}

std::function<void(ScenarioBuilder&, int)> enemyAlongColumn(int column)
{
    return [column](ScenarioBuilder& b, int e) {
        for (int r = 0; r <= 24; ++r)
            b.owner(column, r, e);
    };
}

std::vector<SearchLayout> searchLayouts()
{
    std::vector<SearchLayout> layouts = {
        {"no enemy ground", 29, 24, {12, 9}, [](ScenarioBuilder&, int) {}},
        {"one enemy hex beside", 29, 24, {12, 9}, [](ScenarioBuilder& b, int e) { b.owner(13, 9, e); }},
        {"one enemy hex five rings off", 29, 24, {12, 9}, [](ScenarioBuilder& b, int e) { b.owner(12, 14, e); }},
        {"one enemy hex past six rings", 29, 24, {12, 9}, [](ScenarioBuilder& b, int e) { b.owner(25, 20, e); }},
        {"only the unit's own hex", 29, 24, {12, 9}, [](ScenarioBuilder& b, int e) { b.owner(12, 9, e); }},
        {"water, shallows and unplayable ground are passed over", 29, 24, {12, 9},
         [](ScenarioBuilder& b, int e) {
             b.owner(12, 8, e).feature(12, 8, kFeatureDeepWater);
             b.owner(13, 9, e).feature(13, 9, kFeatureShallowWater);
             b.owner(11, 9, e).conditionFlags(11, 9, kHexNonPlayable);
             b.owner(12, 12, e).owner(15, 4, e);
         }},
        {"a nearer ring beats a crowd further out", 29, 24, {12, 9},
         [](ScenarioBuilder& b, int e) {
             b.owner(12, 5, e).owner(12, 17, e);
             for (int i = 0; i < 5; ++i)
                 b.addUnit(e, 12, 17);
             b.spotAll(0xFF);
         }},
        // The unit in a corner or on an edge: most of each ring lies off the map.
        {"unit in the north-west corner, enemy in the south-east", 29, 24, {0, 0},
         [](ScenarioBuilder& b, int e) { b.owner(29, 24, e); }},
        {"unit in the south-east corner, enemy in the other three", 29, 24, {29, 24},
         [](ScenarioBuilder& b, int e) { b.owner(0, 0, e).owner(29, 0, e).owner(0, 24, e); }},
        {"unit in the north-east corner, enemy on the south edge", 29, 24, {29, 0}, enemyAlongRow(24)},
        {"unit on the west edge, enemy on the east edge", 29, 24, {0, 13}, enemyAlongColumn(29)},
        {"unit on the south edge of an odd column, enemy along the north", 29, 24, {17, 24}, enemyAlongRow(0)},
        {"unit on the east edge, enemy on the west edge", 29, 24, {29, 7}, enemyAlongColumn(0)},
        // Ground past the bounds (a map made smaller keeps it) is not the map's.
        {"enemy ground only past the bounds", 19, 19, {18, 18},
         [](ScenarioBuilder& b, int e) {
             for (int c = 0; c < 40; ++c)
                 for (int r = 0; r < 40; ++r)
                     if (c > 19 || r > 19)
                         b.owner(c, r, e);
         }},
    };
    // A crowded hex outweighs an empty one of the same ring, seen or not.
    for (const bool inView : {false, true})
        layouts.push_back({inView ? "a crowd in view" : "a crowd out of view", 29, 24, {12, 9},
                           [inView](ScenarioBuilder& b, int e) {
                               for (const Hex& h : ringHexes(12, 9, 2))
                                   b.owner(h.column, h.row, e);
                               b.addUnit(e, 14, 10);
                               b.addUnit(e, 14, 10);
                               b.addUnit(e, 10, 8);
                               if (inView)
                                   b.spotAll(0xFF);
                           }});
    // Whole rings of enemy ground: every hex of the ring ties with the others in each direction.
    for (const int radius : {1, 3, 6, 7, 11})
        layouts.push_back({"a whole ring of radius " + std::to_string(radius), 29, 24, {12, 9},
                           [radius](ScenarioBuilder& b, int e) {
                               for (const Hex& h : ringHexes(12, 9, radius))
                                   b.owner(h.column, h.row, e);
                           }});
    // Two hexes of one ring side by side in each direction, one ring further out than the other.
    for (int corner = 0; corner < 6; ++corner)
        for (const int radius : {2, 9})
            layouts.push_back({"ring " + std::to_string(radius) + " tie after corner " + std::to_string(corner), 29, 24,
                               {13, 10}, [corner, radius](ScenarioBuilder& b, int e) {
                                   const std::vector<Hex> ring = ringHexes(13, 10, radius);
                                   const std::size_t at = static_cast<std::size_t>(corner * radius);
                                   b.owner(ring[at].column, ring[at].row, e);
                                   b.owner(ring[(at + 1) % ring.size()].column, ring[(at + 1) % ring.size()].row, e);
                                   b.owner(ring[(at + 2) % ring.size()].column, ring[(at + 2) % ring.size()].row, e);
                               }});
    return layouts;
}

TEST(FindOverrunHex, FindsWhatTheRingWalkFinds)
{
    for (const SearchLayout& layout : searchLayouts())
        for (int force = 0; force < 2; ++force) {
            ScenarioBuilder builder(layout.maxColumn, layout.maxRow);
            builder.ownAll(force);
            layout.paint(builder, 1 - force);
            CUnitType* unit = builder.addUnit(force, layout.unit.column, layout.unit.row);
            for (const bool wide : {false, true})
                for (std::uint32_t seed = 1; seed <= 6; ++seed)
                    expectAsTheRingWalk(unit, wide, seed * 7919u,
                                        layout.name + " force " + std::to_string(force) + (wide ? " wide" : "") +
                                            " seed " + std::to_string(seed));
        }
}

// The wide search reaches as many rings as the map's larger bound: on the largest map a corner
// sees the far end of its own row (699 rings) but not the opposite corner (1048).
TEST(FindOverrunHex, TheWideSearchEndsAtTheMapsSize)
{
    struct Case {
        const char* name;
        Hex unit;
        Hex enemy;
        bool found;
    };
    const Case cases[] = {
        {"far end of the north edge", {0, 0}, {699, 0}, true},
        {"opposite corner", {0, 0}, {699, 699}, false},
        {"far end of the west edge", {0, 699}, {0, 0}, true},
        {"nothing but the unit", {350, 350}, {350, 350}, false},
    };
    for (const Case& c : cases)
        for (int force = 0; force < 2; ++force) {
            ScenarioBuilder builder(kLargestMapIndex, kLargestMapIndex);
            builder.ownAll(force).owner(c.enemy.column, c.enemy.row, 1 - force);
            CUnitType* unit = builder.addUnit(force, c.unit.column, c.unit.row);
            int direction = -1;
            int count = -1;
            EXPECT_EQ(findOverrunHex(unit, true, direction, count), c.found) << c.name << " force " << force;
            expectAsTheRingWalk(unit, true, 5, std::string(c.name) + " force " + std::to_string(force));
        }
}

// Units the search must not start from, and bounds set past the grid behind the map's back.
TEST(FindOverrunHex, HostilePositionsFindNothingOrStayInTheGrid)
{
    {
        ScenarioBuilder builder;
        builder.ownAll(0);
        CUnitType* offMap = builder.addUnitOffMap(0);
        CUnitType* noItems = builder.addUnit(0, 5, 5, 10, 0);
        CUnitType* placed = builder.addUnit(0, 6, 6);
        CUnitType* farOff = builder.addUnit(0, 7, 7);
        CUnitType* negative = builder.addUnit(0, 8, 8);
        builder.owner(5, 4, 1).owner(6, 5, 1).owner(7, 6, 1);
        farOff->column = 700;
        negative->row = -3;
        const std::pair<CUnitType*, const char*> units[] = {
            {offMap, "off the map"}, {noItems, "without items"}, {placed, "placed"},
            {farOff, "past the grid"}, {negative, "negative row"}, {nullptr, "no unit"}};
        for (const auto& [unit, name] : units)
            for (const bool wide : {false, true}) {
                int direction = -1;
                int count = -1;
                const bool found = findOverrunHex(unit, wide, direction, count);
                EXPECT_EQ(found, unit == placed) << name;
                if (unit != nullptr)
                    expectAsTheRingWalk(unit, wide, 3, name);
            }
    }
    {
        // Bounds beyond the 700 x 700 grid: the search reads no hex outside it.
        ScenarioBuilder builder(kLargestMapIndex, kLargestMapIndex);
        builder.ownAll(0).owner(699, 0, 1).owner(650, 699, 1);
        CUnitType* unit = builder.addUnit(0, 699, 699);
        mapMaxColumn = 900;
        mapMaxRow = 800;
        expectAsTheRingWalk(unit, true, 11, "bounds past the grid");
        mapMaxColumn = kLargestMapIndex;
        mapMaxRow = kLargestMapIndex;
    }
}

// Random maps: scattered enemy ground of every density, water, unplayable hexes, stacks and spot
// marks, units of both forces anywhere including the edges.
TEST(FindOverrunHex, RandomMapsAgreeWithTheRingWalk)
{
    std::mt19937 random(20261217u);
    auto below = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const int permille[] = {0, 1, 5, 30, 200, 700};
    for (int map = 0; map < 48; ++map) {
        const int maxColumn = 19 + below(30);
        const int maxRow = 19 + below(30);
        const int density = permille[map % 6];
        ScenarioBuilder builder(maxColumn, maxRow);
        const int home = below(2);
        builder.ownAll(home);
        for (int c = 0; c <= maxColumn; ++c)
            for (int r = 0; r <= maxRow; ++r) {
                if (below(1000) < density)
                    builder.owner(c, r, 1 - home);
                if (below(100) < 5)
                    builder.feature(c, r, below(2) == 0 ? kFeatureDeepWater : kFeatureShallowWater);
                if (below(100) < 3)
                    builder.conditionFlags(c, r, kHexNonPlayable);
                if (below(100) < 20)
                    builder.spotMarks(c, r, static_cast<std::uint8_t>(below(256)));
            }
        for (int i = 0; i < 20; ++i)
            builder.addUnit(below(2), below(maxColumn + 1), below(maxRow + 1));
        std::vector<CUnitType*> searchers;
        for (int i = 0; i < 6; ++i) {
            const int force = i % 2;
            const int column = i < 2 ? (below(2) == 0 ? 0 : maxColumn) : below(maxColumn + 1);
            const int row = i < 4 && i >= 2 ? (below(2) == 0 ? 0 : maxRow) : below(maxRow + 1);
            searchers.push_back(builder.addUnit(force, column, row));
        }
        for (CUnitType* unit : searchers)
            for (const bool wide : {false, true})
                expectAsTheRingWalk(unit, wide, static_cast<std::uint32_t>(random()),
                                    "map " + std::to_string(map) + " unit at " + std::to_string(unit->column) + "," +
                                        std::to_string(unit->row) + (wide ? " wide" : ""));
    }
}

}  // namespace
