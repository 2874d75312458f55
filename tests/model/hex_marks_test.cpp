// Tests of the hex marks: supply points, side marks, entrenchment, combat rounds and the fill.
#include "model/hex_marks.h"

#include <gtest/gtest.h>

#include "model/figures_fixture.h"
#include "base/game_host.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"
#include "support/seeded_dice.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <sstream>
#include <vector>

#include "model/fill_region.h"
#include "model/hex_geometry.h"

namespace {

using namespace zarvonne::test;

class HexMarks : public ::testing::Test {
protected:
    void SetUp() override { installFixtureEquipment(); }
    ScenarioBuilder builder;
};

TEST_F(HexMarks, SupplyPointsSetChangeAndFree)
{
    setSupplyPoint(3, 3, 0, 0);  // nothing there: nothing changes
    EXPECT_EQ(findFreeSupplyPointSlot(0), 0);
    supplyPoints[0][0] = {3, 3, 10};
    supplyPoints[0][4] = {3, 3, 20};
    setSupplyPoint(3, 3, 0, 50);
    EXPECT_EQ(supplyPoints[0][0].supply, 50);
    EXPECT_EQ(supplyPoints[0][4].supply, 50);
    EXPECT_EQ(supplyPointStrength(3, 3, 0), 50);
    setSupplyPoint(3, 3, 0, 0);
    EXPECT_EQ(supplyPoints[0][0].column, kOffMap);
    EXPECT_EQ(supplyPoints[0][4].column, kOffMap);
    EXPECT_FALSE(isForceSupplyPoint(3, 3, 0));
    setSupplyPoint(4, 4, 1, 30);
    EXPECT_EQ(supplyPoints[1][0].column, 4);
}

TEST_F(HexMarks, SupplyPointsOnEnemyGroundDoNotCountInPlay)
{
    supplyPoints[0][0] = {3, 3, 10};
    terrainGrid[hexIndex(3, 3)].ownerAndWeather |= kHexOwnerForce2;
    EXPECT_FALSE(isForceSupplyPoint(3, 3, 0));
    EXPECT_EQ(findNearestSupplyPoint(5, 5, 0), kSupplyPointsPerForce);
    programState = kStateMapEditor;
    EXPECT_TRUE(isForceSupplyPoint(3, 3, 0));
    programState = kStatePlay;
    // A hex held by the enemy gets a second slot for the same hex during play.
    setSupplyPoint(3, 3, 0, 40);
    EXPECT_EQ(supplyPoints[0][1].column, 3);
}

TEST_F(HexMarks, NearestSupplyPointLowestIndexWinsTies)
{
    EXPECT_EQ(findNearestSupplyPoint(5, 5, 0), kSupplyPointsPerForce);
    supplyPoints[0][2] = {5, 7, 10};
    supplyPoints[0][3] = {5, 3, 10};
    supplyPoints[0][6] = {5, 6, 10};
    EXPECT_EQ(findNearestSupplyPoint(5, 5, 0), 6);
    supplyPoints[0][6].column = kOffMap;
    EXPECT_EQ(findNearestSupplyPoint(5, 5, 0), 2);
}

TEST_F(HexMarks, SideMarks)
{
    terrainGrid[hexIndex(2, 2)].sideMarks = 0x04;
    EXPECT_TRUE(hexSideMark(2, 2, 0));
    EXPECT_FALSE(hexSideMark(2, 2, 1));
    EXPECT_TRUE(hexSideMark(30, 30, 1));  // off the map
    saveHexSideMarks();
    terrainGrid[hexIndex(2, 2)].sideMarks = 0;
    EXPECT_TRUE(savedHexSideMark(2, 2, 0));
    EXPECT_FALSE(hexSideMark(2, 2, 0));
    programState = kStateMapEditor;
    EXPECT_TRUE(hexSideMark(2, 2, 1));
    programState = kStatePlay;

    gameOptions.option[kOptionFogOfWar] = 0;
    EXPECT_TRUE(makeHexRef(2, 2).isOpenToForce(0));
    gameOptions.option[kOptionFogOfWar] = 1;
    EXPECT_FALSE(makeHexRef(2, 2).isOpenToForce(0));
    EXPECT_TRUE(makeHexRef(30, 30).isOpenToForce(0));
    terrainGrid[hexIndex(2, 2)].sideMarks = 0x01;
    EXPECT_TRUE(makeHexRef(2, 2).isOpenToForce(0));
}

TEST_F(HexMarks, EntrenchmentFromDiggers)
{
    struct Case {
        int scale, status, expected;
    };
    const Case cases[] = {
        {8, kStatusEntrenched, 40},
        {8, kStatusFortified, 80},
        {0, kStatusFortified, 32},
        {8, kStatusDefending, 0},
    };
    for (const Case& c : cases) {
        ScenarioBuilder fresh;
        installFixtureEquipment();
        scenarioEnvironment.scale = c.scale;
        CUnitType* unit = fresh.addUnit(0, 2, 2);
        giveSlots(unit, {{kDigger, 20}, {kRifle, 40}});
        replaceUnitStatus(unit, c.status);
        recomputeEntrenchment(2, 2);
        EXPECT_EQ(terrainGrid[hexIndex(2, 2)].entrenchment, c.expected) << c.scale << "/" << c.status;
    }
    // In play the units never lower it; the editors set it.
    terrainGrid[hexIndex(2, 2)].entrenchment = 90;
    recomputeEntrenchment(2, 2);
    EXPECT_EQ(terrainGrid[hexIndex(2, 2)].entrenchment, 90);
    programState = kStateMapEditor;
    recomputeEntrenchment(2, 2);
    EXPECT_EQ(terrainGrid[hexIndex(2, 2)].entrenchment, 0);
}

TEST_F(HexMarks, CombatRounds)
{
    for (auto [tenths, rounds] : {std::pair{1, 1}, {10, 1}, {11, 2}, {0, 0}}) {
        terrainGrid[hexIndex(2, 2)].roundsUsedTenths = static_cast<std::uint8_t>(tenths);
        EXPECT_EQ(makeHexRef(2, 2).roundsUsed(), rounds) << tenths;
    }
    logBattleRoundEnd(2, 2, 2.55f);
    EXPECT_EQ(makeHexRef(2, 2).roundsUsedTenths(), 25);
    EXPECT_EQ(headlessHost().log.back().line, "Battle:[2, 2] round end x10 25");
    EXPECT_EQ(makeHexRef(30, 2).roundsUsed(), 0);
}

TEST_F(HexMarks, FillRegionStopsAtBarriers)
{
    // A wall of forest on column 5 (rows 0..19) splits the 20 x 20 map.
    for (int r = 0; r <= 19; ++r)
        builder.feature(5, r, kFeatureForest);
    builder.feature(2, 2, kFeatureForest);  // the start hex itself may hold the barrier
    markFillRegion(2, 2, kFeatureForest);
    EXPECT_EQ(terrainGrid[hexIndex(2, 2)].workMark, 1);
    EXPECT_EQ(terrainGrid[hexIndex(0, 19)].workMark, 1);
    EXPECT_EQ(terrainGrid[hexIndex(4, 10)].workMark, 1);
    EXPECT_EQ(terrainGrid[hexIndex(5, 10)].workMark, 0);
    EXPECT_EQ(terrainGrid[hexIndex(6, 10)].workMark, 0);
    markFillRegion(40, 40, kFeatureForest);  // off the map: only cleared
    EXPECT_EQ(terrainGrid[hexIndex(2, 2)].workMark, 0);
}

TEST_F(HexMarks, OwnershipUnderNoBorders)
{
    gameOptions.option[kOptionNoBorders] = 0;
    EXPECT_TRUE(isHexOwnershipVisible(8, 8));
    gameOptions.option[kOptionNoBorders] = 1;
    EXPECT_FALSE(isHexOwnershipVisible(8, 8));
    builder.addUnit(0, 8, 9);
    EXPECT_TRUE(isHexOwnershipVisible(8, 8));  // an own unit next to it
    computerSides = 0;                         // the computer plays the side to move
    EXPECT_FALSE(isHexOwnershipVisible(8, 8));
}

}  // namespace

namespace {

// The region as a plain breadth-first flood over the six neighbours finds it: the hexes of the
// bounds joined to the start through hexes whose barrier byte holds none of the mask's bits.
std::vector<bool> floodedRegion(int column, int row, int barrierByte, std::uint8_t mask)
{
    std::vector<bool> in(kHexCount, false);
    std::deque<std::pair<int, int>> queue{{column, row}};
    in[static_cast<std::size_t>(hexIndex(column, row))] = true;
    while (!queue.empty()) {
        const auto [atColumn, atRow] = queue.front();
        queue.pop_front();
        anyNeighbour(atColumn, atRow, [&](int c, int r) {
            const int i = hexIndex(c, r);
            if (isOnMap(c, r) && !in[static_cast<std::size_t>(i)] && (terrainGrid[i].byteAt(barrierByte) & mask) == 0) {
                in[static_cast<std::size_t>(i)] = true;
                queue.emplace_back(c, r);
            }
            return false;
        });
    }
    return in;
}

}  // namespace

TEST_F(HexMarks, FillRegion_IsWhatABreadthFirstFloodReaches_OnOpenMazeSpiralAndCheckerboardMaps)
{
    using Wall = std::function<bool(int c, int r, SeededDice& dice)>;
    struct Case {
        const char* what;
        Wall wall;
    };
    const Case cases[] = {
        {"open", [](int, int, SeededDice&) { return false; }},
        {"maze", [](int, int, SeededDice& dice) { return dice.below(100) < 45; }},
        // Square rings two hexes apart, each opened by one gap on a turning side: a corridor one
        // hex wide that a wrong neighbour rule cuts or short-cuts.
        {"spiral",
         [](int c, int r, SeededDice&) {
             for (int ring = 0; ring < 8; ++ring) {
                 const int lo = ring * 2 + 1;
                 const int hi = 32 - ring * 2;
                 if (lo >= hi)
                     break;
                 const bool onRing = ((c == lo || c == hi) && r >= lo && r <= hi) || ((r == lo || r == hi) && c >= lo && c <= hi);
                 const int gap = ring % 4 == 0 ? lo : hi;
                 if (onRing && !(c == gap && r == (lo + hi) / 2))
                     return true;
             }
             return false;
         }},
        {"checkerboard", [](int c, int r, SeededDice&) { return (c + r) % 2 == 1; }},
        {"walls of odd and even columns with gaps at the edges",
         [](int c, int r, SeededDice&) { return (c == 7 && r != 0) || (c == 12 && r != 29) || (c == 20 && r != 15); }},
    };
    for (const Case& k : cases)
        for (std::uint32_t seed = 1; seed <= 3; ++seed) {
            ScenarioBuilder map(33, 29);  // the content below runs past the bounds
            SeededDice dice{seed * 977u};
            for (int c = 0; c <= 40; ++c)
                for (int r = 0; r <= 36; ++r)
                    if (k.wall(c, r, dice))
                        terrainGrid[hexIndex(c, r)].byteAt(kFeatureHills) = 0x40;
            const int column = seed == 1 ? 0 : dice.below(34);
            const int row = seed == 1 ? 0 : dice.below(30);
            const std::vector<bool> expected = floodedRegion(column, row, kFeatureHills, 0xFF);
            std::vector<std::uint8_t> seen;
            std::vector<int> visited;
            // Every column of the grid is read once, before any hex of it is visited.
            std::vector<int> reads(kMapSize, 0);
            std::ostringstream readLate;
            walkFillRegion(
                column, row, kFeatureHills, 0xFF, seen,
                [&](int i) {
                    if (reads[static_cast<std::size_t>(i / kMapSize)] != 1)
                        readLate << ' ' << i;
                    visited.push_back(i);
                },
                [&](int c) { ++reads[static_cast<std::size_t>(c)]; });
            EXPECT_EQ(readLate.str(), "") << k.what << ", seed " << seed;
            EXPECT_EQ(std::count(reads.begin(), reads.end(), 1), kMapSize) << k.what << ", seed " << seed;
            // Marks left by an earlier search: in the start hex, in a wall or a hex the flood never
            // reaches, below the bounds in a column it reads, beyond the map's columns and in the
            // grid's last hex. The region alone is marked afterwards.
            for (const auto& [c, r] : {std::pair{column, row}, std::pair{7, 5}, std::pair{32, 2}, std::pair{3, 33},
                                       std::pair{38, 5}, std::pair{kMapSize - 1, kMapSize - 1}})
                terrainGrid[hexIndex(c, r)].workMark = 1;
            std::vector<int> marked;
            markFillRegion(column, row, kFeatureHills, 0xFF, marked);
            EXPECT_EQ(marked, visited) << k.what << ", seed " << seed;
            std::vector<bool> reached(kHexCount, false);
            for (const int i : visited) {
                EXPECT_FALSE(reached[static_cast<std::size_t>(i)]) << k.what << ": hex " << i << " visited twice";
                reached[static_cast<std::size_t>(i)] = true;
            }
            std::ostringstream wrong;
            for (int i = 0; i < kHexCount; ++i) {
                const bool inRegion = expected[static_cast<std::size_t>(i)];
                if (reached[static_cast<std::size_t>(i)] != inRegion || (seen[static_cast<std::size_t>(i)] == 1) != inRegion ||
                    (terrainGrid[i].workMark == 1) != inRegion)
                    wrong << ' ' << i / kMapSize << ',' << i % kMapSize;
            }
            EXPECT_EQ(wrong.str(), "") << k.what << ", seed " << seed << ", start " << column << "," << row;
        }
}
