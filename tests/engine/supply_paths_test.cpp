// Tests of the supply floods: the open buckets, the new rules' levels and the old rules' tiers.
#include "engine/supply_paths.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "engine/movement_costs.h"
#include "engine/path_open_list.h"
#include "engine/supply_open_buckets.h"
#include "model/hex_map.h"
#include "model/scenario_records.h"
#include "model/scenario_state.h"
#include "model/supply_levels.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"

using namespace zarvonne::test;

// The buckets must hand out hexes in exactly the order of the one sorted supply list: hexes of
// the first column, and hexes strewn over the grid (the per-hex arrays grow while hexes are in).
TEST(SupplyOpenBuckets, PopInTheOrderOfTheSortedSupplyList)
{
    // A spacing of 1 draws hexes 0 to 299, while 1601 spreads the same draws up to hex 478,699, so
    // both the small and the large indexes go through the same kinds of steps.
    const struct {
        int spacing;  // between the hexes drawn
        bool falling;
    } cases[] = {{1, false}, {1, true}, {1601, false}, {1601, true}};
    for (const auto& [spacing, falling] : cases) {
        SCOPED_TRACE(spacing);
        // The seeds are fixed and numbers are taken with a plain remainder, so a failing step
        // comes back at the same place in the next run. Both spacings of one order replay the same
        // draws.
        std::mt19937 random(falling ? 7 : 3);
        SupplyOpenList list;
        list.reset();
        SupplyOpenBuckets buckets;
        buckets.reset(falling ? SupplyOpenBuckets::Order::KeyFalling : SupplyOpenBuckets::Order::TierThenKeyRising);
        std::vector<int> inList;
        for (int step = 0; step < 4000; ++step) {
            const int what = static_cast<int>(random() % 10);
            // Six steps in ten insert, two remove and two pop. Inserts outnumber the rest, so the
            // structures fill up and the pops have many entries to choose from.
            if (what < 6) {
                const int hex = static_cast<int>(random() % 300) * spacing;
                const int tier = 2 + static_cast<int>(random() % 5);
                // Only 40 keys are shared by up to 300 listed hexes, so equal keys are frequent
                // and the order among equals is tested as well.
                const int key = 1 + static_cast<int>(random() % 40);
                const auto column = static_cast<std::int16_t>(hex / kMapSize);
                const auto row = static_cast<std::int16_t>(hex % kMapSize);
                list.remove(column, row);  // as the searches do: a hex is never listed twice
                const SupplyOpenEntry entry{column, row, static_cast<std::int16_t>(tier), static_cast<std::int16_t>(key)};
                if (falling)
                    list.insertBySecondKey(entry);
                else
                    list.insert(entry);
                // The buckets get no remove before this insert, unlike the list above. A hex that
                // is already in them must therefore be moved to its new key by insert itself, or
                // it would be popped twice and the two orders would part.
                buckets.insert(hex, tier, key);
            } else if (what < 8) {
                const int hex = static_cast<int>(random() % 300) * spacing;
                list.remove(hex / kMapSize, hex % kMapSize);
                // The hex drawn may not be listed at the moment; both structures must then stay as
                // they are.
                buckets.remove(hex);
            } else {
                SupplyOpenEntry entry{};
                int hex = -1;
                int tier = 0;
                std::int64_t key = 0;
                const bool fromList = list.pop(entry);
                // Both must also agree on being empty. The hex and key are compared only after a
                // successful pop, because the output arguments mean nothing otherwise.
                ASSERT_EQ(buckets.pop(hex, tier, key), fromList) << step;
                if (fromList) {
                    ASSERT_EQ(hex, hexIndex(entry.column, entry.row)) << step;
                    ASSERT_EQ(key, entry.secondKey) << step;
                }
            }
        }
    }
}

// Keys are 64 bits wide: 3,000,000,000 does not fit a signed 32-bit number and 40,000 does not fit
// a signed 16-bit one. With falling keys the order is hex 2, then 3, then the two hexes of key 5
// in the order they were inserted, 1 before 4.
TEST(SupplyOpenBuckets, KeysBeyondTheDenseRangeKeepTheirPlace)
{
    SupplyOpenBuckets buckets;
    buckets.reset(SupplyOpenBuckets::Order::KeyFalling);
    buckets.insert(1, 0, 5);
    buckets.insert(2, 0, 3000000000LL);
    buckets.insert(3, 0, 40000);
    buckets.insert(4, 0, 5);
    std::vector<int> order;
    int hex = 0;
    int tier = 0;
    std::int64_t key = 0;
    while (buckets.pop(hex, tier, key))
        order.push_back(hex);
    EXPECT_EQ(order, (std::vector<int>{2, 3, 1, 4}));
}

// With a radius of 4 the expected level shrinks to 8/11 over each 4 of distance: 11000, then 8000,
// then 5818 with the fraction cut off. Strength scales it as a percentage, so 50 gives 5500 and
// 1000 gives 110000 without a cap at full supply. At distance 4000 the product would be nothing,
// yet 1 is left.
TEST(SupplyDecay, LevelFromDistanceAndStrength)
{
    ScenarioBuilder b(9, 9);
    forceVariables.roadSupplyRadius[0] = 4;
    struct Case {
        int distance;
        int strength;
        int level;
    } cases[] = {
        {0, 100, 11000}, {4, 100, 8000}, {8, 100, 5818}, {0, 50, 5500}, {4000, 100, 1}, {0, 1000, 110000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(supplyDecayLevel(c.distance, c.strength, 0), c.level) << c.distance << " " << c.strength;
}

namespace {

// A 20 x 10 map owned by force 0, with a supply point of the strength at (2, 5) and a road along
// row 5 from column 2 to the east edge.
ScenarioBuilder roadMap(int strength, int radius)
{
    // The builder takes the last column and row, not the counts, so 19 and 9 make the 20 x 10 map.
    // The last road link below joins columns 18 and 19.
    ScenarioBuilder b(19, 9);
    b.equipScenario().ownAll(0);
    b.supplyPoint(0, 2, 5, strength);
    forceVariables.roadSupplyRadius[0] = radius;
    for (int c = 2; c < 19; ++c)
        b.link(kFeatureRoad, c, 5, c + 1, 5);
    return b;
}

// Asks the movement rules for the price of the first road step, with no unit given, so that the
// expected distances follow those rules instead of a number written into the test.
int stepCostAlongRoad()
{
    return landMoveCost(2, 5, 3, 5, nullUnit, 0, true, 4, 0, true, 0).cost;
}

// The tests mask this byte with 0x55 to read the bits of force 0. In the old rules' cases below,
// 0x01 goes with tiers 2 and 3, 0x04 with tier 4, 0x10 with tier 5 and 0x40 with tier 6.
std::uint8_t classBits(int column, int row) { return terrainGrid[hexIndex(column, row)].supplyLevels; }
int level(int force, int column, int row) { return forceSupplyGrid[force][hexIndex(column, row)]; }

}  // namespace

TEST(NewSupplyRules, LevelsDecayAlongTheRoadFromThePoint)
{
    [[maybe_unused]] const ScenarioBuilder b = roadMap(100, 4);
    gameOptions.option[kOptionNewSupplyRules] = 1;
    const int step = stepCostAlongRoad();
    // A free step would make the expected distance at column 6 zero, and the decay along the road
    // would go untested.
    ASSERT_GT(step, 0);
    traceSupplyPaths(0);
    EXPECT_EQ(level(0, 2, 5), 11000);
    EXPECT_EQ(classBits(2, 5) & 0x55, 0x04);  // above 10,000 is three quarters, not full
    // Column 6 lies four road steps from the point at column 2, hence a total of four times the
    // step price.
    const SupplyCell& along = supplyPathCell(SupplyPathKind::Road, 6, 5);
    EXPECT_EQ(along.totalCost, 4 * step);
    EXPECT_EQ(level(0, 6, 5), supplyDecayLevel(4 * step, 100, 0));
    // Every hex the flood reached has some supply, however far.
    for (int c = 0; c <= mapMaxColumn; ++c) {
        for (int r = 0; r <= mapMaxRow; ++r) {
            const int in = supplyPathCell(SupplyPathKind::Road, c, r).stepCostIn;
            if (in >= 0 && in < 19997) {
                // The lower bound of 1 is the remainder that the decay keeps even at a distance of
                // 4000.
                EXPECT_GE(level(0, c, r), 1) << c << "," << r;
            }
        }
    }
}

// The rail runs from column 2 to 12 and costs nothing, so column 11 still has the full 11000.
// Beyond the railhead the same flood goes on along the road, which is why the cell of the rail
// flood is read at column 15.
TEST(NewSupplyRules, RailCarriesFullStrengthAndSupplyUnitsShortenTheRoad)
{
    ScenarioBuilder b = roadMap(100, 4);
    gameOptions.option[kOptionNewSupplyRules] = 1;
    for (int c = 2; c < 12; ++c)
        b.link(kFeatureRail, c, 5, c + 1, 5);
    CUnitType* depot = b.addUnit(0, 16, 5, 123, 10);
    ASSERT_NE(depot, nullptr);
    traceSupplyPaths(0);
    EXPECT_EQ(supplyPathCell(SupplyPathKind::Rail, 11, 5).totalCost, 0);
    EXPECT_EQ(level(0, 11, 5), 11000);
    // Within the radius of the depot the network distance shrinks by the radius.
    const SupplyCell& nearDepot = supplyPathCell(SupplyPathKind::Rail, 15, 5);
    // One hex from the depot this cell holds 4, the radius given to roadMap, and that is the
    // amount taken off the network distance. A distance of 10 would count as 6, and one of 3 as 0
    // rather than as a negative distance.
    EXPECT_EQ(supplyPathCell(SupplyPathKind::SupplyUnit, 15, 5).totalCost, 4);
    EXPECT_EQ(level(0, 15, 5), supplyDecayLevel(std::max(0, nearDepot.totalCost - 4), 100, 0));
}

// Neither of the two points may feed the map, so the whole grid has to read zero, including the
// hexes the points stand on.
TEST(NewSupplyRules, NoPointsNoSupply)
{
    ScenarioBuilder b(9, 9);
    b.equipScenario().ownAll(0);
    gameOptions.option[kOptionNewSupplyRules] = 1;
    // The owner is changed after ownAll, which would otherwise give the hex back to force 0.
    b.supplyPoint(0, 3, 3, 100).owner(3, 3, 1);  // on a hex the force does not hold
    b.supplyPoint(0, 5, 5, -20);                 // a damaged entry
    traceSupplyPaths(0);
    for (int c = 0; c <= mapMaxColumn; ++c) {
        for (int r = 0; r <= mapMaxRow; ++r) {
            EXPECT_EQ(level(0, c, r), 0);
            EXPECT_EQ(classBits(c, r) & 0x55, 0);
        }
    }
}

// A strength of 1000 gives 110000, which would read as -21072 in a signed 16-bit number. The hexes
// after the point must fall in order and still lie above 32767, so the wide value has to survive
// the spreading too.
TEST(NewSupplyRules, StrongPointsDoNotWrap)
{
    [[maybe_unused]] const ScenarioBuilder b = roadMap(1000, 4);
    gameOptions.option[kOptionNewSupplyRules] = 1;
    traceSupplyPaths(0);
    EXPECT_EQ(level(0, 2, 5), 110000);
    EXPECT_GT(level(0, 3, 5), level(0, 4, 5));
    EXPECT_GT(level(0, 4, 5), 32767);
}

// The hex under test is (5, 2), on force 0's own ground beside the enemy unit at (6, 2). Either a
// unit of its own on the hex or a cease-fire is enough to let supply in.
TEST(NewSupplyRules, EnemyNeighboursBlockUnlessHeldOrInCeaseFire)
{
    struct Case {
        const char* what;
        bool ownUnitThere;
        bool ceaseFire;
        bool supplied;
    } cases[] = {
        {"next to the enemy", false, false, false},
        {"held by own units", true, false, true},
        {"cease-fire on own ground", false, true, true},
    };
    for (const Case& c : cases) {
        ScenarioBuilder b(9, 9);
        // Only (6, 2) goes to force 1, so the ownership of (5, 2) cannot be what keeps supply out.
        b.equipScenario().ownAll(0).owner(6, 2, 1);
        gameOptions.option[kOptionNewSupplyRules] = 1;
        scenarioVariables.ceaseFire = c.ceaseFire ? 1 : 0;
        b.supplyPoint(0, 1, 1, 100);
        b.addUnit(1, 6, 2);
        if (c.ownUnitThere)
            b.addUnit(0, 5, 2);
        traceSupplyPaths(0);
        EXPECT_EQ(level(0, 5, 2) > 0, c.supplied) << c.what;
    }
}

// Tier 3 at strength 50 gives half of 10000, but its bit stays 0x01 because the bit goes by the
// tier and not by the scaled level. On the rail the same strength leaves 10000 whole. In the last
// case 40 percent of 2500 would be 1000, and 2500 is expected.
TEST(OldSupplyRules, TiersFollowTheGoing)
{
    struct Case {
        const char* what;
        int strength;
        int column;
        int row;
        int tier;
        int level;
        std::uint8_t bit;
    } cases[] = {
        {"on the rail line, never scaled", 50, 6, 5, 2, 10000, 0x01},
        {"first road hex off the rail, scaled, full bit", 50, 9, 5, 3, 5000, 0x01},
        {"open ground off the road", 100, 9, 4, 4, 7500, 0x04},
        {"a weak point's far hex keeps 2,500", 40, 9, 0, 6, 2500, 0x40},
    };
    for (const Case& c : cases) {
        // The map is built anew for each case because the strength of the point differs and a
        // trace leaves its results in the shared grids.
        ScenarioBuilder b(19, 9);
        b.equipScenario().ownAll(0);
        forceVariables.roadSupplyRadius[0] = 1;
        b.supplyPoint(0, 2, 5, c.strength);
        for (int col = 2; col < 8; ++col)
            b.link(kFeatureRail, col, 5, col + 1, 5);
        for (int col = 8; col < 18; ++col)
            b.link(kFeatureRoad, col, 5, col + 1, 5);
        // The hills lie on the way north from the road to (9, 0), the far hex of the last case.
        b.feature(9, 1, kFeatureHills).feature(9, 0, kFeatureHills);
        gameOptions.option[kOptionNewSupplyRules] = 0;
        traceSupplyPaths(0);
        EXPECT_EQ(supplyPathCell(SupplyPathKind::Old, c.column, c.row).tier, c.tier) << c.what;
        EXPECT_EQ(level(0, c.column, c.row), c.level) << c.what;
        EXPECT_EQ(classBits(c.column, c.row) & 0x55, c.bit) << c.what;
    }
}

// The hex at (9, 5) is the first road hex off the rail, which is tier 3 in the test above. Here
// byte 45 adds a distance of 2 to it, and with a radius of 2 that one step goes past the nearer
// tiers to tier 6.
TEST(OldSupplyRules, ExtraDistanceOffTheRailDropsToTheLastTier)
{
    ScenarioBuilder b(19, 9);
    b.equipScenario().ownAll(0);
    forceVariables.roadSupplyRadius[0] = 2;
    b.supplyPoint(0, 2, 5, 100);
    for (int col = 2; col < 8; ++col)
        b.link(kFeatureRail, col, 5, col + 1, 5);
    b.link(kFeatureRoad, 8, 5, 9, 5);
    b.hexByte(9, 5, 45, 2);
    gameOptions.option[kOptionNewSupplyRules] = 0;
    traceSupplyPaths(0);
    EXPECT_EQ(supplyPathCell(SupplyPathKind::Old, 9, 5).tier, 6);
}

// Tier 0 marks a hex that the flood did not enter. The neighbour at (4, 5) must be supplied, which
// shows that the route got that far and stopped at the badlands.
TEST(OldSupplyRules, BadlandsOfTheEnemyCarryNothing)
{
    ScenarioBuilder b(9, 9);
    b.equipScenario().ownAll(0).owner(5, 5, 1);
    b.feature(5, 5, kFeatureBadlands);
    b.supplyPoint(0, 2, 5, 100);
    gameOptions.option[kOptionNewSupplyRules] = 0;
    traceSupplyPaths(0);
    EXPECT_EQ(supplyPathCell(SupplyPathKind::Old, 5, 5).tier, 0);
    EXPECT_EQ(level(0, 5, 5), 0);
    EXPECT_GT(level(0, 4, 5), 0);
}

// Figures from a damaged file: the traces must finish without overflow under both rules.
TEST(SupplyTraces, DamagedFiguresAreSurvived)
{
    // Scaling 11000 by a strength of 2147483647 percent gives about 236 thousand million, far
    // beyond an int, so the level has to be bounded. A negative radius, the largest radius and an
    // extra distance of 254 strain the distance sums in the same way.
    struct Case {
        int strength;
        int radius;
        int extraDistance;
    } cases[] = {
        {2147483647, 4, 0}, {100, -7, 0}, {100, 2147483647, 0}, {-5, 3, 0}, {300, 3, 254}, {2147483647, 2147483647, 254},
    };
    for (const bool newRules : {true, false}) {
        for (const Case& c : cases) {
            ScenarioBuilder b(14, 14);
            b.equipScenario().ownAll(0);
            gameOptions.option[kOptionNewSupplyRules] = newRules ? 1 : 0;
            forceVariables.roadSupplyRadius[0] = c.radius;
            b.supplyPoint(0, 3, 3, c.strength).supplyPoint(0, 9, 9, c.strength);
            b.supplyPoint(0, 700, -4, 100);  // off the map: a free entry
            // Row 7 lies between the points on rows 3 and 9, so a route from one to the other has
            // to take in the extra distance.
            for (int col = 0; col <= mapMaxColumn; ++col)
                b.hexByte(col, 7, 45, static_cast<std::uint8_t>(c.extraDistance));
            b.addUnit(0, 5, 5, 123, 10);
            traceSupplyPaths(0);
            // A negative strength may leave the point's own hex without supply; from zero up, the
            // strengths listed here must give it some. In both situations no level may be
            // negative.
            if (c.strength >= 0) {
                EXPECT_GT(level(0, 3, 3), 0) << c.strength << " " << c.radius;
            }
            for (int col = 0; col <= mapMaxColumn; ++col)
                for (int row = 0; row <= mapMaxRow; ++row)
                    ASSERT_GE(level(0, col, row), 0);
        }
    }
}

TEST(OldSupplyRules, RoughGoingPassesItsTierOneHexBeyondTheRadius)
{
    // Open ground the enemy owns is rough going only: the route is tier 5 from the point on.
    ScenarioBuilder b(19, 9);
    // Force 0 keeps columns 0 to 2, so the point stands on its last own column and the first step
    // east is already on enemy ground.
    b.equipScenario().ownColumns(0, 2, 0).ownColumns(3, 19, 1);
    forceVariables.roadSupplyRadius[0] = 1;
    b.supplyPoint(0, 2, 5, 100);
    gameOptions.option[kOptionNewSupplyRules] = 0;
    traceSupplyPaths(0);
    struct Case {
        int column;
        int tier;
        int tierCost;
    } cases[] = {
        {3, 5, 1},
        {4, 5, 2},  // its neighbour had spent the whole radius and still passed tier 5 on
        {5, 6, 1},  // rising a tier starts the count again
    };
    for (const Case& c : cases) {
        EXPECT_EQ(supplyPathCell(SupplyPathKind::Old, c.column, 5).tier, c.tier) << c.column;
        EXPECT_EQ(supplyPathCell(SupplyPathKind::Old, c.column, 5).tierCost, c.tierCost) << c.column;
    }
    // Tier 5 from a point of strength 100 gives half supply, 5000, with the bit 0x10.
    EXPECT_EQ(level(0, 4, 5), 5000);
    EXPECT_EQ(classBits(4, 5) & 0x55, 0x10);
}

// The floods cover the map as it is at each trace: the same point and road placed at the far end
// of a wider map, then of the narrow one again, give the same levels and tiers.
TEST(SupplyFloods, FollowTheMapAsItGrowsAndShrinks)
{
    // Both rule sets are run because they use different floods, and each must fit itself to the
    // present size of the map.
    for (const int newRules : {1, 0}) {
        std::vector<int> levels;
        std::vector<int> tiers;
        // Widths differ by an even count of columns, so the hexes' neighbours stay alike.
        for (const int lastColumn : {19, 219, 19}) {
            ScenarioBuilder b(lastColumn, 9);
            b.equipScenario().ownAll(0);
            // The point stays 17 columns from the east edge, at column 2 of the narrow map and 202
            // of the wide one. Both are even.
            const int from = lastColumn - 17;
            b.supplyPoint(0, from, 5, 100);
            forceVariables.roadSupplyRadius[0] = 4;
            for (int c = from; c < lastColumn; ++c)
                b.link(kFeatureRoad, c, 5, c + 1, 5);
            gameOptions.option[kOptionNewSupplyRules] = newRules;
            traceSupplyPaths(0);
            levels.push_back(level(0, lastColumn, 5));
            // The tier is read one row off the road and four columns from the edge, in the flood
            // that belongs to the rules in force.
            tiers.push_back(supplyPathCell(newRules != 0 ? SupplyPathKind::Road : SupplyPathKind::Old, lastColumn - 4, 4)
                                .tier);
            // Without this check, three maps with no supply at all would pass as equal.
            EXPECT_GT(levels.back(), 0) << "rules " << newRules << ", last column " << lastColumn;
        }
        // Entry 1 is the wide map, and entry 2 the narrow one traced after it. The second
        // comparison fails if anything left from the wide trace leaks into the smaller map.
        EXPECT_EQ(levels[1], levels[0]) << "rules " << newRules;
        EXPECT_EQ(levels[2], levels[0]) << "rules " << newRules;
        EXPECT_EQ(tiers[1], tiers[0]) << "rules " << newRules;
        EXPECT_EQ(tiers[2], tiers[0]) << "rules " << newRules;
    }
}
