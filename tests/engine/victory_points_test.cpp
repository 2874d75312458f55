// Tests of the victory points: hexes held, points from losses, the margin and who is ahead.
#include "engine/victory_points.h"

#include <gtest/gtest.h>

#include "model/formation_figures.h"
#include "model/hex_map.h"
#include "model/scenario_state.h"
#include "support/scenario_builder.h"

namespace {

using namespace zarvonne::test;

// No units on the map: a force's strength is 0, so its losses are its whole start value.
struct VictoryMap {
    ScenarioBuilder builder;

    VictoryMap()
    {
        builder.ownColumns(0, 9, 0).ownColumns(10, 19, 1);
        forceStartValue[0] = 0;
        forceStartValue[1] = 0;
    }

    static void value(int column, int row, int points) { terrainGrid[hexIndex(column, row)].objectiveValue = static_cast<std::uint8_t>(points); }
};

TEST(VictoryPoints, HexPoints_CountOwnedPlayableDryHexes)
{
    VictoryMap map;
    VictoryMap::value(1, 1, 10);
    VictoryMap::value(2, 2, 5);
    VictoryMap::value(3, 3, 7);
    map.builder.feature(3, 3, kFeatureShallowWater);
    VictoryMap::value(4, 4, 9);
    map.builder.conditionFlags(4, 4, kHexNonPlayable);
    VictoryMap::value(12, 2, 20);
    EXPECT_EQ(victoryHexPoints(0), 15);
    EXPECT_EQ(victoryHexPoints(1), 20);
    EXPECT_EQ(victoryHexPoints(2), 0);
    EXPECT_EQ(victoryHexPoints(-1), 0);
}

TEST(VictoryPoints, LossPoints_ShareOfTheHexPointsByLossesAndIntolerance)
{
    struct Case {
        const char* name;
        int start0;
        int start1;
        int intolerance0;
        int expected0;
    };
    // Hex points: 30 for force 1 and 20 for force 2, 50 in all.
    const Case cases[] = {
        {"all lost, equal starts", 100, 100, 100, 25},
        {"all lost, double intolerance", 100, 100, 200, 50},
        {"all lost, larger enemy", 100, 300, 100, 12},
        {"no start value: nothing to lose", 0, 100, 100, 0},
        {"both starts zero", 0, 0, 100, 0},
        {"start sum not positive", 100, -100, 100, 0},
        {"start sum negative", 100, -500, 100, 0},
    };
    for (const Case& c : cases) {
        VictoryMap map;
        VictoryMap::value(1, 1, 30);
        VictoryMap::value(12, 1, 20);
        forceStartValue[0] = c.start0;
        forceStartValue[1] = c.start1;
        forceVariables.forceLossIntolerance[0] = c.intolerance0;
        EXPECT_EQ(lossPointsFor(0), c.expected0) << c.name;
    }
}

TEST(VictoryPoints, MarginAndWinner)
{
    struct Case {
        const char* name;
        int modifications0;
        int modifications1;
        int margin;
        int winner;
    };
    // Hex points 30 and 20: force 1 leads by 10 before modifications; H + 1 = 51.
    const Case cases[] = {
        {"a lead below a fifth of the hexes counts as level", 0, 0, -10, 2},
        {"level", 0, 10, 0, 2},
        {"force 2 ahead by a fifth of the hexes", 0, 20, 10, 2},
        {"force 2 ahead by more than a fifth", 0, 21, 11, 1},
        {"force 1 ahead by more than a fifth", 1, 0, -11, 0},
    };
    for (const Case& c : cases) {
        VictoryMap map;
        VictoryMap::value(1, 1, 30);
        VictoryMap::value(12, 1, 20);
        forceVariables.victoryModifications[0] = c.modifications0;
        forceVariables.victoryModifications[1] = c.modifications1;
        EXPECT_EQ(victoryPointMargin(), c.margin) << c.name;
        EXPECT_EQ(winningForce(), c.winner) << c.name;
    }
}

TEST(VictoryPoints, LossesOfForceOneCountForForceTwo)
{
    VictoryMap map;
    VictoryMap::value(1, 1, 30);
    VictoryMap::value(12, 1, 20);
    forceStartValue[0] = 100;
    forceStartValue[1] = 100;
    // Force 1 lost everything (25 points to force 2), force 2 nothing it had (start 100 but its
    // losses also count: 25 to force 1).
    EXPECT_EQ(victoryPointMargin(), (20 + 25) - (30 + 25));
}

}  // namespace
