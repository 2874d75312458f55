// The one conversion from the game's direction codes to the drawing numberings, as a table, and
// against the real neighbours of an even and an odd column.
#include "graphics/hex_facing.h"

#include <gtest/gtest.h>

#include "graphics/hexside_bits.h"

namespace {

struct FacingCase {
    int modelCode;
    HexFacing expected;
};

constexpr FacingCase kFacingCases[] = {
    {0, {0, kSideN, 0x01, 0, 0}},
    {1, {1, kSideNE, 0x02, 1, 1}},
    {3, {3, kSideSE, 0x04, 2, 3}},
    {4, {4, kSideS, 0x08, 3, 4}},
    {5, {5, kSideSW, 0x10, 4, 5}},
    {7, {2, kSideNW, 0x20, 5, 7}},
    // Codes that name no side: drawn as north-west, with no side and no bit.
    {2, {2, -1, 0, -1, 7}},
    {6, {2, -1, 0, -1, 7}},
    {-1, {2, -1, 0, -1, 7}},
    {99, {2, -1, 0, -1, 7}},
};

bool sameFacing(const HexFacing& a, const HexFacing& b)
{
    return a.direction == b.direction && a.side == b.side && a.hexsideBit == b.hexsideBit &&
           a.hexsideRow == b.hexsideRow && a.arrowheadCell == b.arrowheadCell;
}

}  // namespace

TEST(HexFacing, ModelCodes_ConvertAsTheTableSays)
{
    for (const FacingCase& c : kFacingCases) {
        const HexFacing f = hexFacingForCode(c.modelCode);
        EXPECT_TRUE(sameFacing(f, c.expected))
            << "code " << c.modelCode << ": direction " << f.direction << " side " << f.side << " bit "
            << f.hexsideBit << " row " << f.hexsideRow << " arrow " << f.arrowheadCell;
    }
}

TEST(HexFacing, TargetAcrossEachSide_GivesThatSide)
{
    for (int column : {4, 5}) {
        for (int side = 0; side < kHexSideCount; ++side) {
            const auto target = neighbourAcross(column, 6, side);
            const HexFacing f = hexFacingToward(target[0], target[1], column, 6);
            EXPECT_EQ(f.side, side) << "column " << column;
            EXPECT_EQ(f.hexsideBit, hexsideBit(side)) << "column " << column;
        }
    }
}
