// Which cell of a tile sheet a feature's hexside mask selects. Sheets of map features hold the
// 63 masks in columns 0 to 7 (mask m at column (m - 1) / 8, row (m - 1) mod 8), the lone hex
// (mask 64) at (7, 7), and 16 variants of a completely filled hex in columns 8 and 9.
#pragma once

struct TileCell {
    int column;
    int row;
    bool operator==(const TileCell&) const = default;
};

inline constexpr int kMaskAllSides = 63;
inline constexpr int kMaskLoneHex = 64;
inline constexpr int kTileVariantCount = 16;

// The cell of mask 1 … 64 in columns 0 to 7.
TileCell maskTileCell(int mask);
// The cell of full-hex variant 0 … 15.
TileCell variantTileCell(int variant);
// The variant a filled hex at (column, row) shows: a 4 x 4 pattern repeating over the map.
int tileVariantAt(int column, int row);
// Area features (forests, water, towns…): masks above 64 count modulo 64; every side set picks
// the variant of the hex's place on the map.
TileCell areaTileCell(int mask, int column, int row);
// Line features (rivers, roads, escarpments…) never use variants or reduce the mask.
TileCell edgeTileCell(int mask);
