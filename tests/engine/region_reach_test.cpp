// Tests of reachability by land and priming the connection searches for an area.
#include "engine/region_reach.h"

#include <gtest/gtest.h>

#include "engine/connection_paths.h"
#include "model/hex_map.h"
#include "support/scenario_builder.h"

namespace {

using namespace zarvonne::test;

class RegionReach : public ::testing::Test {
protected:
    // A sea down column 6 splits the land in two.
    void SetUp() override
    {
        builder.equipScenario();
        for (int row = 0; row <= 19; ++row)
            builder.feature(6, row, kFeatureDeepWater);
    }
    ScenarioBuilder builder;
};

TEST_F(RegionReach, LandOnEitherSideOfTheSea)
{
    EXPECT_FALSE(isHexUnreachable(1, 1, 4, 9));
    EXPECT_TRUE(isHexUnreachable(1, 1, 9, 9));
    EXPECT_TRUE(isHexUnreachable(-1, 1, 4, 9));  // off the map: no search at all
    EXPECT_TRUE(isHexUnreachable(1, 1, 1, 40));
}

TEST_F(RegionReach, PrimingLeavesMarksThatAnswerLaterTests)
{
    primeLandReach(2, 2);
    EXPECT_TRUE(landConnectionPath().isClosed(2, 2) || landConnectionPath().isReached(2, 2));
    primeSeaReach(6, 3);
    EXPECT_TRUE(seaConnectionPath().isClosed(6, 3) || seaConnectionPath().isReached(6, 3));
    EXPECT_FALSE(isHexUnreachable(2, 2, 5, 18));
}

}  // namespace
