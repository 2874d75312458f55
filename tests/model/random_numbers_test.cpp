// Tests of the random generators and the draws built on them.
#include "model/random_numbers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "model/program_state.h"
#include "model/scenario_state.h"
#include "support/scenario_builder.h"

namespace {

using zarvonne::test::ScenarioBuilder;

// The step from state 0 gives 2531011, whose bits 16 to 30 hold 38; 1 + 38 % 100 is 39. Several
// tests below rely on this first draw.
TEST(Rnd, FromZeroState_Returns39AndMovesTheState)
{
    rndState = 0;
    EXPECT_EQ(rnd(1, 100), 39);
    EXPECT_EQ(rndState, 2531011u);
}

TEST(Rnd, SequenceFromZeroState)
{
    // Independently computed: state = state * 214013 + 2531011, bits 16-30.
    const int expected[] = {39, 20, 39, 38, 56};
    rndState = 0;
    for (int value : expected)
        EXPECT_EQ(rnd(1, 100), value);
    EXPECT_EQ(rndState, 2727824503u);
}

// When hi is not above lo the answer is hi, even for a reversed range: 7..3 gives 3. The state
// must stay put, because an extra draw would shift every number after it.
TEST(Rnd, EmptyOrReversedRange_ReturnsHiWithoutADraw)
{
    struct Case {
        int lo, hi, expected;
    };
    const Case cases[] = {{5, 5, 5}, {7, 3, 3}, {0, 0, 0}, {-4, -9, -9}};
    for (const Case& c : cases) {
        rndState = 12345;
        EXPECT_EQ(rnd(c.lo, c.hi), c.expected) << c.lo << ".." << c.hi;
        EXPECT_EQ(rndState, 12345u);
    }
}

// The first draw from state 0 is 38, so the result is 4 * (0 + 1 + 38 % 25000) = 156.
TEST(Rnd, WideRange_KeepsTheSteppedFormula)
{
    // d = 100000 gives step 4: multiples of 4 from 4 up, never 0.
    const int expected[] = {156, 30880, 84956, 9752, 35424, 47192};
    rndState = 0;
    for (int value : expected)
        EXPECT_EQ(rnd(0, 100000), value);
    rndState = 99;
    for (int i = 0; i < 2000; ++i) {
        const int v = rnd(0, 100000);
        ASSERT_EQ(v % 4, 0);
        ASSERT_GE(v, 4);
        ASSERT_LE(v, 100000);
    }
}

// Here d is 199000 and d / step is 28428, so the first value is 7 * (1001 + 38) = 7273. The lowest
// possible result is 7007, well above lo, and the highest before clamping is 205996.
TEST(Rnd, WideRangeAboveZero_IsSkewedAsSavedGamesExpect)
{
    // lo = 1000: step 7 times (lo + 1 + r % (d / step)), clamped to hi.
    const int expected[] = {7273, 61040, 155673, 24066};
    rndState = 0;
    for (int value : expected)
        EXPECT_EQ(rnd(1000, 200000), value);
}

TEST(Rnd, RangeOf32767IsTheFirstWideRange)
{
    // d = hi - lo below 32767 takes lo + r % (d + 1); from 32767 the stepped formula (step 2).
    // The states give the draws r = 20001, 32766 and 32767.
    struct Case {
        std::uint32_t state;
        int lo, hi, expected;
    };
    // For r = 20001 the range 0..32766 returns r itself. One wider, d / step is 16383 and the
    // remainder 3618, giving 2 * 3619 = 7238; with lo = 10 it is 2 * (11 + 3618) = 7258.
    const Case cases[] = {
        {6113, 0, 32766, 20001},  {10022, 0, 32766, 32766}, {30091, 0, 32766, 0},
        {6113, 10, 32776, 20011}, {30091, 10, 32776, 10},
        {6113, 0, 32767, 7238},   {10022, 0, 32767, 2},     {30091, 0, 32767, 4},
        {6113, 10, 32777, 7258},  {30091, 10, 32777, 24},
    };
    for (const Case& c : cases) {
        rndState = c.state;
        EXPECT_EQ(rnd(c.lo, c.hi), c.expected) << c.state << ": " << c.lo << ".." << c.hi;
    }
}

TEST(Rnd, AlternateGenerator_LeavesThePrimaryAlone)
{
    rndState = 77;
    rndAltState = 0;
    EXPECT_EQ(rndAlt(1, 100), 39);
    EXPECT_EQ(rndState, 77u);
}

// Block 1 covers the indexes 10000 to 19999. With 10000 different values and these two as the
// extremes, none can be missing or doubled.
TEST(ShuffleIndices, EachBlockIsAPermutationOfItsOwnIndexes)
{
    rndState = 5;
    shuffleIndices(1);
    std::set<int> seen(shuffledIndices + 10000, shuffledIndices + 20000);
    EXPECT_EQ(seen.size(), 10000u);
    EXPECT_EQ(*seen.begin(), 10000);
    EXPECT_EQ(*seen.rbegin(), 19999);
    EXPECT_FALSE(std::is_sorted(shuffledIndices + 10000, shuffledIndices + 20000));
}

// The sets ignore the order but would shrink if an offset were repeated.
TEST(ShuffleNeighbourOffsets, KeepsTheThreeOffsetsAndDrawsSixTimes)
{
    rndState = 0;
    shuffleNeighbourOffsets(10, 20);
    std::set<int> columns(shuffledColumns, shuffledColumns + 3);
    std::set<int> rows(shuffledRows, shuffledRows + 3);
    EXPECT_EQ(columns, (std::set<int>{9, 10, 11}));
    EXPECT_EQ(rows, (std::set<int>{19, 20, 21}));
    // A separate state stepped six times from the same start must end where rndState did, which
    // fixes the number of draws.
    std::uint32_t state = 0;
    for (int i = 0; i < 6; ++i)
        nextRandomBits(state);
    EXPECT_EQ(rndState, state);
}

TEST(PercentOfRandomRounded, RoundsTheRemainderByChance)
{
    // From state 0 the draw is 39: a remainder of 39 or more rounds up.
    struct Case {
        int a, b, expected;
    };
    // The product is split at 100: 3 * 13 = 39 leaves 0 and a remainder of 39, which rounds up to
    // 1, while 1 * 38 stays 0.
    const Case cases[] = {{150, 50, 75}, {3, 13, 1}, {1, 39, 1}, {1, 38, 0}, {7, 100, 7}, {3, 33, 1}};
    for (const Case& c : cases) {
        rndState = 0;
        EXPECT_EQ(percentOfRandomRounded(c.a, c.b), c.expected) << c.a << "*" << c.b;
    }
}

// Whole hundreds count in full and the rest is a chance of one more: 139 percent of 10 gives 10
// plus another 10, as 39 reaches the draw, while 238 percent stays at 20.
TEST(ScaleByPercentRandomly, BelowAndAboveAHundred)
{
    struct Case {
        int value, percent, expected;
    };
    // The draw from state 0 is 39.
    const Case cases[] = {{10, 38, 0}, {10, 39, 10}, {10, 100, 10}, {10, 138, 10}, {10, 139, 20}, {10, 250, 30}, {10, 238, 20}};
    for (const Case& c : cases) {
        rndState = 0;
        EXPECT_EQ(scaleByPercentRandomly(c.value, c.percent), c.expected) << c.percent;
    }
}

TEST(SideTurnSeed, StableForOneSideAndTurnAndDifferentOtherwise)
{
    ScenarioBuilder builder;
    scenarioCalendar.currentTurn = 3;
    currentSide = 0;
    const int seed = computeSideTurnSeed("Kursk");
    EXPECT_EQ(computeSideTurnSeed("Kursk"), seed);
    EXPECT_GE(seed, 0);
    EXPECT_LE(seed, 0x7FFF);
    currentSide = 1;
    const int otherSide = computeSideTurnSeed("Kursk");
    scenarioCalendar.currentTurn = 4;
    const int otherTurn = computeSideTurnSeed("Kursk");
    // Fails only if all three seeds are equal; two of them may coincide.
    EXPECT_NE(std::set<int>({seed, otherSide, otherTurn}).size(), 1u);
}

}  // namespace
