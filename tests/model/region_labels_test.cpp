// Region labels: seas, lakes, land areas and shore codes.
#include "model/region_labels.h"

#include <gtest/gtest.h>

#include "model/terrain_tile.h"
#include "support/scenario_builder.h"

namespace {

TEST(RegionLabels, SeaTouchesTheEdgeAndLakesDoNot)
{
    zarvonne::test::ScenarioBuilder builder(19, 19);
    for (int r = 0; r <= 19; ++r) {
        builder.feature(0, r, kFeatureDeepWater);  // a sea along the left edge
    }
    builder.feature(10, 10, kFeatureShallowWater);  // a lake inside
    labelRegions();
    EXPECT_NE(regionLabels[kSeaRegion][hexIndex(0, 5)], 0);
    EXPECT_EQ(regionLabels[kLakeRegion][hexIndex(0, 5)], 0);
    EXPECT_EQ(regionLabels[kSeaRegion][hexIndex(10, 10)], 0);
    EXPECT_EQ(regionLabels[kLakeRegion][hexIndex(10, 10)], 1);
    EXPECT_EQ(regionLabels[kShoreCode][hexIndex(10, 11)], 3);
    EXPECT_EQ(regionLabels[kShoreCode][hexIndex(1, 5)], 2);
    EXPECT_EQ(regionLabels[kShoreCode][hexIndex(0, 5)], 0);
    EXPECT_EQ(regionLabels[kLandRegion][hexIndex(5, 5)], regionLabels[kLandRegion][hexIndex(15, 15)]);
}

TEST(RegionLabels, WaterBesideNonPlayableHexesIsSea)
{
    zarvonne::test::ScenarioBuilder builder(19, 19);
    builder.conditionFlags(5, 5, kHexNonPlayable).feature(5, 6, kFeatureDeepWater);
    labelRegions();
    EXPECT_EQ(regionLabels[kNonPlayableRegion][hexIndex(5, 5)], 1);
    EXPECT_NE(regionLabels[kSeaRegion][hexIndex(5, 6)], 0);
}

}  // namespace
