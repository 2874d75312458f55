// The briefing's victory standing: the level and its wording over a table of margins, the
// boundaries, the objective total over a small map, and the section's lines as shown.
#include "dialogs/information/briefing_victory.h"

#include "engine/victory_points.h"
#include "model/formation_figures.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "support/scenario_builder.h"
#include "text/game_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace zarvonne::test {
namespace {

// Passed to hexByte wherever the fixture plants an objective value. The expected totals hold only
// while this byte is the one totalObjectiveValue sums.
constexpr int kObjectiveByte = 44;

// The level is five times the margin divided by the total, with the fraction dropped, and its sign
// is turned for force 1. Margin -2 of 5 gives -10 / 5 = -2 for force 2, a significant defeat. The
// wording goes by the level: 0 is a draw, 1 marginal, 2 significant, 3 and beyond overwhelming,
// with negative levels as defeats.
TEST(VictoryLevel, LevelAndWordingFromEitherView)
{
    struct Case {
        std::int64_t margin;
        // Objective sum plus one, the form totalObjectiveValue returns, so a map without
        // objectives gives 1 instead of a zero divisor.
        std::int64_t total;
        // The margin is stated from force 2's view; false asks for the same standing as force 1
        // sees it, with the sign reversed.
        bool force2;
        std::int64_t level;
        std::string wording;
    };
    const Case cases[] = {
        {1, 1, true, 5, "This is an overwhelming victory."},  // no objectives: divides by 1
        {1, 1, false, -5, "This is an overwhelming defeat."},
        {2, 11, true, 0, "This is a draw."},                    // truncates toward zero
        {-1, 5, true, -1, "This is a marginal defeat."},
        {-1, 5, false, 1, "This is a marginal victory."},
        {-2, 5, true, -2, "This is a significant defeat."},
        {2, 5, true, 2, "This is a significant victory."},
        {3, 5, true, 3, "This is an overwhelming victory."},
        {-3, 5, true, -3, "This is an overwhelming defeat."},
        {-7, 11, true, -3, "This is an overwhelming defeat."},  // -35 / 11 = -3, not -4
        {INT_MAX, 1, true, 5LL * INT_MAX, "This is an overwhelming victory."},  // 5 x margin in 64 bits
        {INT_MIN, 1, false, -5LL * INT_MIN, "This is an overwhelming victory."},
    };
    for (const Case& c : cases) {
        const std::int64_t level = victoryLevel(c.margin, c.total, c.force2);
        EXPECT_EQ(level, c.level) << c.margin << "/" << c.total;
        EXPECT_EQ(victoryLevelWording(level), c.wording) << c.margin << "/" << c.total;
    }
}

TEST(VictoryLevel, BoundariesOfAnObjectiveTotal)
{
    struct Case {
        std::int64_t total;
        std::int64_t draw, significant, overwhelming;
    };
    const Case cases[] = {{0, 0, 0, 0}, {10, 2, 4, 6}, {1, 1, 1, 1}, {7, 2, 3, 5}, {3'000'000'000LL, 600'000'000, 1'200'000'000, 1'800'000'000}};
    for (const Case& c : cases) {
        const VictoryBoundaries b = victoryBoundaries(c.total);
        EXPECT_EQ(b.draw, c.draw) << c.total;
        EXPECT_EQ(b.significant, c.significant) << c.total;
        EXPECT_EQ(b.overwhelming, c.overwhelming) << c.total;
    }
}

class VictorySectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Force 1 holds an objective of 6, force 2 one of 4; a water, a deep-water, a
        // non-playable hex and a hex beyond the map bounds hold values that count for no one.
        builder.hexByte(2, 2, kObjectiveByte, 6).owner(2, 2, 0);
        builder.hexByte(5, 5, kObjectiveByte, 4).owner(5, 5, 1);
        builder.hexByte(7, 7, kObjectiveByte, 50).feature(7, 7, kFeatureShallowWater);
        builder.hexByte(8, 8, kObjectiveByte, 60).feature(8, 8, kFeatureDeepWater);
        builder.hexByte(9, 9, kObjectiveByte, 70).conditionFlags(9, 9, kHexNonPlayable);
        // Written straight into the shared grid, so TearDown has to clear it by hand or the value
        // could reach later tests.
        terrainGrid[hexIndex(30, 3)].objectiveValue = 80;
        forceVariables.victoryModifications[0] = 3;
        forceVariables.victoryModifications[1] = 1;
        forceStartValue[0] = 0;  // no losses counted unless a test gives starting values
        forceStartValue[1] = 0;
    }
    void TearDown() override { terrainGrid[hexIndex(30, 3)].objectiveValue = 0; }

    ScenarioBuilder builder;
};

// Only the 6 and the 4 count, and the total adds one: 6 + 4 + 1 = 11.
TEST_F(VictorySectionTest, TotalCountsPlayableDryHexesWithinTheMap)
{
    EXPECT_EQ(totalObjectiveValue(), 11);
}

// victoryStanding gathers in one call what the separate functions work out one by one, so a change
// to either side's rules must be made in both.
TEST_F(VictorySectionTest, OnePassStandingAgreesWithTheSeparateFigures)
{
    // Both forces lost everything they started with: each gives the other points.
    forceStartValue[0] = 100;
    forceStartValue[1] = 300;
    const VictoryStanding s = victoryStanding();
    EXPECT_EQ(s.lossPoints[0], 2);  // 10 x 100 x 100% / 400, truncated
    EXPECT_EQ(s.lossPoints[1], 7);  // 10 x 300 x 100% / 400, truncated
    for (int force = 0; force < 2; ++force) {
        EXPECT_EQ(s.hexPoints[force], victoryHexPoints(force)) << force;
        EXPECT_EQ(s.lossPoints[force], lossPointsFor(force)) << force;
    }
    EXPECT_EQ(s.margin, victoryPointMargin());
    // The standing keeps the plain sum, 10 here, while totalObjectiveValue returns it with the one
    // added for the division.
    EXPECT_EQ(s.objectiveSum + 1, totalObjectiveValue());
    forceStartValue[0] = 0;
    forceStartValue[1] = 0;
}

// Force 1 sees the opposite margin, 9 - 5 = 4, and 20 / 11 drops to level 1, a marginal victory.
// The number shown as the level is this margin, and the 10 beside it is the objective sum without
// the added one. The net award is the difference of the victory modifications, 3 - 1 = 2, with the
// sign turned for force 2.
TEST_F(VictorySectionTest, ShortLinesForEitherForce)
{
    // Margin from force 2's view: (4 + 1) - (6 + 3) = -4; level 5 x -4 / 11 = -1.
    const VictorySectionLines first = victorySectionLines(0, false);
    EXPECT_EQ(first.lines[0], "Enemy held objectives value: 4,Enemy loss penalty: 0.");
    EXPECT_EQ(first.lines[1], "Friendly held objectives value: 6,Friendly loss penalty: 0.");
    EXPECT_EQ(first.lines[2], "Net victory point award: 2.");
    EXPECT_EQ(first.lines[3], "Our victory level is 4 of 10. This is a marginal victory.");
    EXPECT_TRUE(first.boundaryTitle.empty());

    const VictorySectionLines second = victorySectionLines(1, false);
    EXPECT_EQ(second.lines[0], "Enemy held objectives value: 6,Enemy loss penalty: 0.");
    EXPECT_EQ(second.lines[1], "Friendly held objectives value: 4,Friendly loss penalty: 0.");
    EXPECT_EQ(second.lines[2], "Net victory point award: -2.");
    EXPECT_EQ(second.lines[3], "Our victory level is -4 of 10. This is a marginal defeat.");
}

// The boundaries come from the plain sum of 10, not 11, and read the same for both forces.
TEST_F(VictorySectionTest, LongFormAddsTheBoundariesAndKeepsTheShortLines)
{
    for (int force = 0; force < 2; ++force) {
        const VictorySectionLines shortForm = victorySectionLines(force, false);
        const VictorySectionLines longForm = victorySectionLines(force, true);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(shortForm.lines[i], longForm.lines[i]) << force << " " << i;
        EXPECT_EQ(longForm.boundaryTitle, "Victory Level Boundaries:");
        const std::string expected[] = {"Total on-map objectives are 10.", "Draw when less than or equal to 2.",
                                        "Marginal victory when greater than 2.",
                                        "Significant victory when greater than 4.",
                                        "Overwhelming victory when greater than 6."};
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(longForm.boundaryLines[i], expected[i]) << i;
    }
}

TEST_F(VictorySectionTest, LabelsHoldingPercentSignsStayText)
{
    ASSERT_TRUE(setGameText("NET_AWARDS_STRING", "Award %s %d:"));
    // The label must come through letter for letter, with the number appended; used as a format it
    // would take its own %s and %d as arguments to fill. EXPECT lets the test go on to restore the
    // texts even when this fails.
    EXPECT_EQ(victorySectionLines(0, false).lines[2], "Award %s %d: 2.");
    restoreBuiltInTexts();
}

TEST(VictoryTotal, FullMapOfLargeValues)
{
    // The bounds passed are the last valid indexes, so the map covers the whole grid and every
    // tile counts.
    ScenarioBuilder builder(kMapSize - 1, kMapSize - 1);
    for (TerrainTile& tile : terrainGrid)
        tile.objectiveValue = 255;
    EXPECT_EQ(totalObjectiveValue(), 1 + 255LL * kMapSize * kMapSize);
    // The grid outlives this test, so the values are cleared for whichever test runs next.
    for (TerrainTile& tile : terrainGrid)
        tile.objectiveValue = 0;
}

}  // namespace
}  // namespace zarvonne::test
