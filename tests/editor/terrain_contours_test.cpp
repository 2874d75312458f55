// The connection codes around a changed hex: which bytes of the 3 x 3 block get a code, the shores
// of the water features, and when nothing is recomputed.
#include "editor/terrain_contours.h"

#include "mapview/menu_checks.h"
#include "model/program_state.h"
#include "model/terrain_tile.h"
#include "support/scenario_builder.h"

#include <gtest/gtest.h>

namespace {

using zarvonne::test::ScenarioBuilder;

class TerrainContoursTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        autoContouring = false;
        programState = kStateEntryScreen;
    }
    static const TerrainTile& tile(int column, int row) { return terrainGrid[hexIndex(column, row)]; }

    ScenarioBuilder builder{9, 9};
};

}  // namespace

TEST_F(TerrainContoursTest, AFeature_CodesInTheBlockAndShoresOfDryHexes)
{
    builder.feature(4, 4, kFeatureRocky).feature(5, 5, kFeatureRocky).feature(7, 4, kFeatureRocky);
    builder.feature(3, 4, kFeatureShallowWater).hexByte(5, 3, 36, 9);
    programState = kStatePlay;
    recomputeTerrainCodes(4, 4, kFeatureRocky);
    EXPECT_EQ(tile(4, 4).byteAt(kFeatureRocky), 0x04);   // toward (5, 5), south-east
    EXPECT_EQ(tile(5, 5).byteAt(kFeatureRocky), 0x20);   // back north-west
    EXPECT_EQ(tile(7, 4).byteAt(kFeatureRocky), 1);      // outside the block
    EXPECT_EQ(tile(3, 5).byteAt(kFeatureRocky), 0);      // no rocky ground: no code
    EXPECT_EQ(tile(4, 4).shallowShoreCode, 0x1f);        // dry hexes take the shores: water north-west
    EXPECT_EQ(tile(5, 3).deepShoreCode, 0);              // no deep water near
    EXPECT_EQ(tile(3, 4).shallowShoreCode, 0);           // water itself has no shore
}

TEST_F(TerrainContoursTest, Water_ShoresOfTheNeighboursOnly)
{
    builder.feature(4, 4, kFeatureShallowWater).feature(4, 3, kFeatureShallowWater);
    builder.hexByte(4, 3, 35, 9).hexByte(4, 3, 36, 9);
    programState = kStatePlay;
    recomputeTerrainCodes(4, 4, kFeatureShallowWater);
    EXPECT_EQ(tile(4, 4).shallowShoreCode, 0);  // the hex itself is left alone
    EXPECT_EQ(tile(4, 5).shallowShoreCode, 0x3e);  // water on its north side
    EXPECT_EQ(tile(4, 3).shallowShoreCode, 0);  // water beside: both shores cleared
    EXPECT_EQ(tile(4, 3).deepShoreCode, 0);
}

TEST_F(TerrainContoursTest, InTheEditorsOnlyWithAutoContouring)
{
    builder.feature(4, 4, kFeatureRocky);
    for (const int state : {kStateMapEditor, kStateDeploymentEditor}) {
        programState = state;
        autoContouring = false;
        recomputeTerrainCodes(4, 4, kFeatureRocky);
        EXPECT_EQ(tile(4, 4).byteAt(kFeatureRocky), 1) << state;
    }
    autoContouring = true;
    recomputeTerrainCodes(4, 4, kFeatureRocky);
    EXPECT_EQ(tile(4, 4).byteAt(kFeatureRocky), 0x40);  // alone: fills its hex
    recomputeTerrainCodes(40, 4, kFeatureRocky);  // off the map: nothing
}
