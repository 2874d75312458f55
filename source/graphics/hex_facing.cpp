// The one conversion from the game's direction codes to the drawing code's numberings.
#include "graphics/hex_facing.h"

#include "graphics/hexside_bits.h"
#include "model/hex_geometry.h"

HexFacing hexFacingForCode(int modelCode)
{
    // hexSideForDirection reads a code from the hex toward its neighbour (hexDirection(hex,
    // target)); called target first the same pair reads from the other end, so the side is the
    // opposite one.
    const int reversed = hexSideForDirection(modelCode);
    if (reversed < 0)
        return {2, -1, 0, -1, 7};
    const int side = oppositeSide(reversed);
    // Drawing directions by side N, NE, SE, S, SW, NW: north-west took the free number 2.
    static constexpr int kDirectionOfSide[kHexSideCount] = {0, 1, 3, 4, 5, 2};
    // The arrowhead sheet runs by eighths of a turn: N, NE, E, SE, S, SW, W, NW.
    static constexpr int kArrowheadOfSide[kHexSideCount] = {0, 1, 3, 4, 5, 7};
    return {kDirectionOfSide[side], side, hexsideBit(side), side, kArrowheadOfSide[side]};
}

HexFacing hexFacingToward(int targetColumn, int targetRow, int column, int row)
{
    return hexFacingForCode(hexDirection(targetColumn, targetRow, column, row));
}
