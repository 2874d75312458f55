// Hexside bits of the map pictures: the neighbour across each side agrees with the game's own
// geometry through the one conversion, and the sample scenario's line features point at
// neighbours that continue them.
#include "graphics/hexside_bits.h"

#include <gtest/gtest.h>

#include <string>

#include "files/new_scenario.h"
#include "files/scenario_file.h"
#include "files/scenario_loading.h"
#include "base/game_host.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"

// Sides, their bits and the game's direction codes must describe the same neighbour. The first
// test steps across each side from an even and an odd column, converts the direction back to a
// side and returns across the opposite side. The second applies the same relation to a loaded
// scenario, where a line feature leaving one hex must enter the next.
TEST(HexsideBits, NeighbourAcrossEachSide_MatchesTheGameDirections)
{
    for (int column : {4, 5}) {
        for (int side = 0; side < kHexSideCount; ++side) {
            const auto n = neighbourAcross(column, 6, side);
            EXPECT_TRUE(areHexesAdjacent(column, 6, n[0], n[1])) << column << " side " << side;
            EXPECT_EQ(hexSideForDirection(hexDirection(column, 6, n[0], n[1])), side) << column << " side " << side;
            EXPECT_EQ(hexsideBitForDirection(hexDirection(column, 6, n[0], n[1])), 1 << side);
            const auto back = neighbourAcross(n[0], n[1], oppositeSide(side));
            EXPECT_EQ(back, (std::array<int, 2>{column, 6}));
        }
    }
    for (int code : {2, 6, -1, 8})
        EXPECT_EQ(hexsideBitForDirection(code), 0) << code;
}

#ifdef ZARVONNE_SCENARIOS_DIR
TEST(HexsideBits, SampleScenarioLines_PointAtNeighboursWithTheSameFeature)
{
    // The map is reset and the host's records are cleared before loading, so nothing from an
    // earlier test is mixed in.
    newScenario();
    headlessHost().clear();
    ASSERT_TRUE(loadScenarioFile(std::string(ZARVONNE_SCENARIOS_DIR) + "/Verrin Crossing.sce", kLoadOpenScenario));
    int bits = 0;
    for (int feature : {kFeatureRiver, kFeatureSuperRiver, kFeatureRoad, kFeatureImprovedRoad, kFeatureRail}) {
        for (int column = 0; column <= mapMaxColumn; ++column) {
            for (int row = 0; row <= mapMaxRow; ++row) {
                const int mask = makeHexRef(column, row).tile->byteAt(feature);
                for (int side = 0; side < kHexSideCount; ++side) {
                    // Six sides use bits 0 to 5, so 63 means all six. Larger values are not
                    // treated as side masks and are skipped, as is 0.
                    if (mask == 0 || mask > 63 || !(mask & hexsideBit(side)))
                        continue;
                    const auto n = neighbourAcross(column, row, side);
                    // A line may run off the edge of the map, where there is no hex to continue
                    // it.
                    if (!isOnMap(n[0], n[1]))
                        continue;
                    ++bits;
                    const int there = makeHexRef(n[0], n[1]).tile->byteAt(feature);
                    EXPECT_TRUE(there & hexsideBit(oppositeSide(side)))
                        << "feature " << feature << " at " << column << "," << row << " side " << side;
                }
            }
        }
    }
    // The count shows that the loops really checked something. A link is met once from each of its
    // two hexes, so 294 bits are 147 links.
    EXPECT_EQ(bits, 294);
}
#endif
