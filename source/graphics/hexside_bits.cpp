// Hexside bits of the map pictures and the neighbour across each side.
#include "graphics/hexside_bits.h"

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
