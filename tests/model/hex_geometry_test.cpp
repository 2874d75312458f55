// Tests of hex geometry: distances, directions, hexsides, rings and neighbour queries.
#include "model/hex_geometry.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "model/program_state.h"
#include "support/scenario_builder.h"

namespace {

using zarvonne::test::ScenarioBuilder;
using Hexes = std::vector<std::pair<int, int>>;

// Collects the ring in the order the walk visits it, so the cases below check the order as well as
// the membership. The visitor must return false: a true would end the walk at that hex.
Hexes ringOf(int column, int row, int radius)
{
    Hexes seen;
    walkHexRing(column, row, radius, [&seen](int c, int r, int) {
        seen.emplace_back(c, r);
        return false;
    });
    return seen;
}

TEST(HexDistance, OffsetColumns)
{
    struct Case {
        int c0, r0, c1, r1, expected;
    };
    // Even columns lie half a hex further along the rows than odd ones. So (1, 5) touches rows 4
    // and 5 of column 0, and row 6 is two steps away, while (2, 5) touches rows 5 and 6 of column
    // 1, and row 4 is two steps away.
    const Case cases[] = {
        {0, 0, 1, 0, 1}, {0, 0, 1, 1, 1}, {1, 5, 0, 4, 1}, {1, 5, 2, 4, 1}, {1, 5, 0, 6, 2},
        {2, 5, 1, 6, 1}, {2, 5, 3, 6, 1}, {2, 5, 1, 4, 2}, {2, 5, 2, 5, 0}, {0, 0, 10, 0, 10},
        {0, 0, 0, 10, 10}, {3, 3, 7, 1, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hexDistance(c.c0, c.r0, c.c1, c.r1), c.expected) << c.c0 << "," << c.r0 << " " << c.c1 << "," << c.r1;
        // The same pair reversed starts from the other column, which may have the other parity,
        // and must give the same distance.
        EXPECT_EQ(hexDistance(c.c1, c.r1, c.c0, c.r0), c.expected);
    }
}

TEST(AreHexesAdjacent, AgreesWithDistanceOne)
{
    // One even and one odd centre, because their neighbours lie in different rows. The ranges take
    // in the centre itself, which is not adjacent to itself, and hexes two or more away.
    for (int c0 : {4, 5})
        for (int c1 = 2; c1 <= 7; ++c1)
            for (int r1 = 3; r1 <= 9; ++r1)
                EXPECT_EQ(areHexesAdjacent(c0, 6, c1, r1), hexDistance(c0, 6, c1, r1) == 1) << c0 << " " << c1 << "," << r1;
}

TEST(HexDirection, CodesAroundEvenAndOddColumns)
{
    struct Case {
        int c0, r0, c1, r1, code, hexside;
    };
    // The codes run 0, 1, 3, 4, 5, 7, without 2 and 6, and go with the hexside bits 1, 2, 4, 8,
    // 16, 32 in that order. The last case has both ends in the same hex and gives code 0 and bit
    // 1, the same as the next row of the column, so callers cannot tell the two apart by the
    // result.
    const Case cases[] = {
        {2, 5, 2, 4, 4, 8},  {2, 5, 3, 5, 5, 16}, {2, 5, 3, 6, 7, 32}, {2, 5, 2, 6, 0, 1},
        {2, 5, 1, 6, 1, 2},  {2, 5, 1, 5, 3, 4},  {1, 5, 1, 4, 4, 8},  {1, 5, 2, 4, 5, 16},
        {1, 5, 2, 5, 7, 32}, {1, 5, 0, 5, 1, 2},  {1, 5, 0, 4, 3, 4},  {2, 5, 2, 5, 0, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hexDirection(c.c0, c.r0, c.c1, c.r1), c.code) << c.c1 << "," << c.r1;
        EXPECT_EQ(hexsideBitToward(c.c0, c.r0, c.c1, c.r1), c.hexside) << c.c1 << "," << c.r1;
    }
}

TEST(OppositeHexsideBit, PairsAndFallback)
{
    // Opposite sides lie three bits apart in the six: 1 and 8, 2 and 16, 4 and 32. A value that is
    // not one single side, such as 0 or 3, gives 1.
    const std::pair<int, int> cases[] = {{1, 8}, {2, 16}, {4, 32}, {16, 2}, {32, 4}, {8, 1}, {0, 1}, {3, 1}};
    for (const auto& [bit, opposite] : cases)
        EXPECT_EQ(oppositeHexsideBit(bit), opposite) << bit;
}

TEST(WalkHexRing, OrdersOnTheMap)
{
    ScenarioBuilder builder(19, 19);
    struct Case {
        int column, row, radius, maxColumn, maxRow;
        Hexes expected;
    };
    // A ring starts in its lowest column and goes round once. Hexes past the bounds are left out
    // without changing the order of the rest: the radius 2 ring around (2, 5) has all 12 hexes
    // with bounds 4 and 7, but 6 with bounds 3 and 6. A centre off the map or a radius of 0 visits
    // nothing, not even the centre.
    const Case cases[] = {
        {2, 5, 1, 19, 19, {{1, 6}, {2, 6}, {3, 6}, {3, 5}, {2, 4}, {1, 5}}},
        {1, 5, 1, 19, 19, {{0, 5}, {1, 6}, {2, 5}, {2, 4}, {1, 4}, {0, 4}}},
        {0, 0, 1, 19, 19, {{0, 1}, {1, 1}, {1, 0}}},
        {0, 0, 3, 19, 19, {{0, 3}, {1, 3}, {2, 2}, {3, 2}, {3, 1}, {3, 0}}},
        {2, 5, 2, 4, 7, {{0, 6}, {1, 7}, {2, 7}, {3, 7}, {4, 6}, {4, 5}, {4, 4}, {3, 4}, {2, 3}, {1, 4}, {0, 4}, {0, 5}}},
        {2, 5, 2, 3, 6, {{0, 6}, {3, 4}, {2, 3}, {1, 4}, {0, 4}, {0, 5}}},
        {999, 5, 1, 19, 19, {}},
        {2, 5, 0, 19, 19, {}},
    };
    for (const Case& c : cases) {
        // Each case sets its own bounds on the one builder, so no case depends on the bounds of
        // the one before.
        setMapBounds(c.maxColumn, c.maxRow);
        EXPECT_EQ(ringOf(c.column, c.row, c.radius), c.expected) << c.column << "," << c.row << " r" << c.radius;
    }
}

TEST(WalkHexRing, StopsAtTheFirstAcceptedHexAndPassesTheRadius)
{
    ScenarioBuilder builder;
    int calls = 0;
    EXPECT_TRUE(walkHexRing(5, 5, 2, [&calls](int, int, int radius) {
        EXPECT_EQ(radius, 2);
        // The third call returns true, which ends the walk after 3 of the ring's hexes and becomes
        // its result.
        return ++calls == 3;
    }));
    EXPECT_EQ(calls, 3);
}

TEST(SearchHexRings, StopsAtTheRingOfTheFirstAcceptAndCopiesTheVisitorPerRing)
{
    ScenarioBuilder builder;
    struct Visitor {
        std::vector<int>* radii;
        int seenInThisRing = 0;  // starts at 0 in every ring: each ring walks a fresh copy
        bool operator()(int, int, int radius)
        {
            // Each entry holds the radius in the hundreds and the hex's place in the ring below
            // that. The count goes up before the return looks at it, so ring 2 accepts at its
            // third hex, entry 202. A visitor shared between rings would enter ring 2 with 6
            // already counted and never meet 3. The list is reached through a pointer, so all the
            // copies write to the same one.
            radii->push_back(radius * 100 + seenInThisRing++);
            return radius == 2 && seenInThisRing == 3;
        }
    };
    std::vector<int> radii;
    EXPECT_TRUE(searchHexRings(5, 5, 4, Visitor{&radii}));
    const std::vector<int> expected = {100, 101, 102, 103, 104, 105, 200, 201, 202};
    EXPECT_EQ(radii, expected);
    radii.clear();
    EXPECT_FALSE(searchHexRings(5, 5, 0, Visitor{&radii}));
    EXPECT_TRUE(radii.empty());
}

TEST(HexDistanceAccumulate, AddsTheExtraDistanceOfBothEnds)
{
    ScenarioBuilder builder;
    builder.hexByte(2, 2, 45, 5).hexByte(6, 2, 45, 7);
    EXPECT_EQ(hexDistance(2, 2, 6, 2), 4);
    // The 4 hexes between the ends plus 5 at the start and 7 at the far end make 16. Two equal
    // ends give 0 without the extras, and an end off the map adds nothing, which leaves only the
    // start's 5.
    EXPECT_EQ(hexDistanceAccumulate(2, 2, 6, 2), 16);
    EXPECT_EQ(hexDistanceAccumulate(2, 2, 2, 2), 0);
    EXPECT_EQ(hexDistanceAccumulate(2, 2, 999, 2), hexDistance(2, 2, 999, 2) + 5);
}

TEST(ClampToMap, HoldsInsideTheBounds)
{
    ScenarioBuilder builder(40, 30);
    // The bounds are the last valid indices, not counts, so 40 itself stays as it is and 800 comes
    // down to it.
    const std::pair<int, int> columns[] = {{0, 0}, {-4, 0}, {800, 40}, {1, 1}, {40, 40}};
    for (const auto& [in, out] : columns)
        EXPECT_EQ(clampColumnToMap(in), out) << in;
    EXPECT_EQ(clampRowToMap(800), 30);
    EXPECT_EQ(clampRowToMap(-1), 0);
}

TEST(NeighbourQueries, ForcesAndCapturedHexes)
{
    ScenarioBuilder builder;
    builder.addUnit(1, 3, 5, 10);
    builder.addUnit(0, 5, 5, 41);  // a fighter: not a ground unit
    EXPECT_TRUE(findAdjacentForceHex(2, 5, 1));
    EXPECT_TRUE(isAnyNeighbourOfForce(2, 5, 1));
    EXPECT_FALSE(findAdjacentForceHex(2, 5, 0));
    EXPECT_TRUE(findAdjacentForceHex(4, 5, 0));
    // The two queries differ here: the fighter at (5, 5) counts for findAdjacentForceHex but not
    // for isAnyNeighbourOfForce.
    EXPECT_FALSE(isAnyNeighbourOfForce(4, 5, 0));
    EXPECT_FALSE(findAdjacentForceHex(3, 5, 1));  // the centre is never tested
    EXPECT_TRUE(isHexOfForce(3, 5, 1));
    // Force 2 asks for a hex that neither side holds, which the empty (3, 6) meets. A column off
    // the map still answers no.
    EXPECT_TRUE(isHexOfForce(3, 6, 2));
    EXPECT_FALSE(isHexOfForce(999, 6, 2));

    // The captured mark and the owner sit in two bytes of the hex. The owner bit makes it count
    // for side 1 and not for side 0, and (8, 11) is too far away to be its neighbour.
    builder.hexByte(8, 8, 41, kHexCapturedShown).hexByte(8, 8, 39, kHexOwnerForce2);
    currentSide = 1;
    EXPECT_TRUE(hasCapturedNeighbourOfSide(8, 9));
    currentSide = 0;
    EXPECT_FALSE(hasCapturedNeighbourOfSide(8, 9));
    EXPECT_FALSE(hasCapturedNeighbourOfSide(8, 11));
}

TEST(IsCoastalHex, DeepOrShallowNeighbours)
{
    ScenarioBuilder builder;
    builder.feature(5, 5, kFeatureDeepWater).feature(10, 10, kFeatureShallowWater);
    EXPECT_TRUE(makeHexRef(5, 6).isCoastalHex(false));
    EXPECT_FALSE(makeHexRef(5, 5).isCoastalHex(false));  // deep water itself
    EXPECT_FALSE(makeHexRef(10, 11).isCoastalHex(false));
    EXPECT_TRUE(makeHexRef(10, 11).isCoastalHex(true));
    // Deep water marked non-playable no longer makes the hex beside it coastal.
    builder.conditionFlags(5, 5, kHexNonPlayable);
    EXPECT_FALSE(makeHexRef(5, 6).isCoastalHex(false));
}

Hexes lineOf(int c1, int r1, int c2, int r2, int capacity = 64)
{
    // The buffer holds 64 hexes, so a capacity passed in must not be above 64. Only the first
    // count entries are written and may be read.
    int out[64][2];
    const int count = hexLineBetween(c1, r1, c2, r2, out, capacity);
    Hexes line;
    for (int i = 0; i < count; ++i)
        line.emplace_back(out[i][0], out[i][1]);
    return line;
}

// Each step goes to the nearer neighbour whose slope to the end is nearest the whole line's, not
// simply to the first nearer neighbour; a line traced from either end holds the same hexes.
TEST(HexLineBetween, FollowsTheSlopeOfTheWholeLine)
{
    struct Case {
        int c1, r1, c2, r2;
        Hexes expected;
    };
    const Case cases[] = {
        {5, 5, 5, 5, {{5, 5}}},
        {4, 2, 4, 8, {{4, 2}, {4, 3}, {4, 4}, {4, 5}, {4, 6}, {4, 7}, {4, 8}}},
        {4, 8, 4, 2, {{4, 8}, {4, 7}, {4, 6}, {4, 5}, {4, 4}, {4, 3}, {4, 2}}},
        // The first step takes (2, 1), slope 214 against the line's 187, over (2, 0) at 285.
        {1, 1, 9, 4, {{1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3}, {6, 3}, {7, 3}, {8, 3}, {9, 4}}},
        {9, 4, 1, 1, {{9, 4}, {8, 3}, {7, 3}, {6, 3}, {5, 3}, {4, 2}, {3, 2}, {2, 1}, {1, 1}}},
        {0, 0, 2, 6, {{0, 0}, {0, 1}, {0, 2}, {1, 3}, {1, 4}, {2, 4}, {2, 5}, {2, 6}}},
        {10, 3, 4, 9, {{10, 3}, {9, 4}, {9, 5}, {8, 5}, {7, 6}, {7, 7}, {6, 7}, {5, 8}, {5, 9}, {4, 9}}},
    };
    ScenarioBuilder builder;
    for (const Case& c : cases) {
        const Hexes line = lineOf(c.c1, c.r1, c.c2, c.r2);
        EXPECT_EQ(line, c.expected) << c.c1 << "," << c.r1 << " to " << c.c2 << "," << c.r2;
        // Starts at 1 to pair each hex with the one before it: a line may not skip a hex or repeat
        // one.
        for (std::size_t i = 1; i < line.size(); ++i)
            EXPECT_TRUE(areHexesAdjacent(line[i - 1].first, line[i - 1].second, line[i].first, line[i].second));
    }
}

TEST(HexLineBetween, OffTheMapOrShortOfRoom)
{
    ScenarioBuilder builder;
    EXPECT_EQ(lineOf(3, 3, 30, 3), (Hexes{{3, 3}}));
    // With either end off the map the line is just its start, and the start is given even when it
    // is the end that lies outside.
    EXPECT_EQ(lineOf(-1, 3, 5, 3), (Hexes{{-1, 3}}));
    // Room for three: the first three hexes of the line.
    EXPECT_EQ(lineOf(4, 2, 4, 8, 3), (Hexes{{4, 2}, {4, 3}, {4, 4}}));
    EXPECT_EQ(lineOf(4, 2, 4, 8, 0), Hexes{});
}

}  // namespace
