// Which cell of a tile sheet a feature's hexside mask selects.
#include "graphics/tile_cells.h"

namespace {
constexpr TileCell kNoCell{-1, -1};
}

TileCell maskTileCell(int mask)
{
    if (mask < 1 || mask > kMaskLoneHex)
        return kNoCell;
    return {(mask - 1) / 8, (mask - 1) % 8};
}

TileCell variantTileCell(int variant)
{
    if (variant < 0 || variant >= kTileVariantCount)
        return kNoCell;
    return {8 + variant / 8, variant % 8};
}

int tileVariantAt(int column, int row)
{
    // Non-negative remainders, so hexes left of or above the map continue the pattern.
    const int c = ((column % 4) + 4) % 4;
    const int r = ((row % 4) + 4) % 4;
    return c + 4 * r;
}

TileCell areaTileCell(int mask, int column, int row)
{
    if (mask > kMaskLoneHex)
        mask %= 64;
    // A byte of 128 or 192 leaves no side: drawn as the lone hex rather than from outside the sheet.
    if (mask <= 0)
        return mask == 0 ? maskTileCell(kMaskLoneHex) : kNoCell;
    if (mask == kMaskAllSides)
        return variantTileCell(tileVariantAt(column, row));
    return maskTileCell(mask);
}

TileCell edgeTileCell(int mask)
{
    // Masks beyond the sheet's 64 cells name no picture: nothing is drawn for them.
    return maskTileCell(mask);
}
