// Hexside bits of the map pictures and the neighbour across each side.
#include "graphics/hexside_bits.h"

std::array<int, 2> neighbourAcross(int column, int row, int side)
{
    // The side columns' upper neighbour: the same row for an even (lower) column, the row above
    // for an odd one.
    const bool even = (column % 2) == 0;
    const int upper = even ? row : row - 1;
    switch (side) {
    case kSideN: return {column, row - 1};
    case kSideNE: return {column + 1, upper};
    case kSideSE: return {column + 1, upper + 1};
    case kSideS: return {column, row + 1};
    case kSideSW: return {column - 1, upper + 1};
    case kSideNW: return {column - 1, upper};
    default: return {column, row};
    }
}

int hexSideForDirection(int directionCode)
{
    switch (directionCode) {
    case 4: return kSideN;
    case 5: return kSideNE;
    case 7: return kSideSE;
    case 0: return kSideS;
    case 1: return kSideSW;
    case 3: return kSideNW;
    default: return -1;
    }
}

int hexsideBitForDirection(int directionCode)
{
    const int side = hexSideForDirection(directionCode);
    return side < 0 ? 0 : hexsideBit(side);
}
