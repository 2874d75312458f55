// The map editor's tiles: what each puts into a hex record and what it removes.
#include "editor/terrain_tiles.h"

#include <array>
#include <cstring>
#include <initializer_list>

#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/terrain_tile.h"
#include "panels/terrain_palette.h"

namespace {

// The feature bytes a tile removes because they cannot share a hex with it. Byte 0 of a record
// is the interdiction value, not a feature, so no tile clears it.
struct TileRule {
    std::uint8_t value;                      // written to the tile's own byte
    std::initializer_list<int> cleared;
};

const TileRule kForestRule{0x40, {2, 3, 6, 7, 8, 9, 10, 11, 12, 13, 18}};

// Tiles 0..34.
const std::array<TileRule, kLastTerrainFeature + 1> kTileRules = {{
    {0, {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 18, 19, 20}},                       // 0 open
    {0x40, {10, 11}},                                                      // 1 arid
    {0x40, {10, 11, 26, 27, 28, 29}},                                      // 2 sand
    {0x40, {10, 11}},                                                      // 3 dunes
    {0x40, {10, 11}},                                                      // 4 badlands
    {0x40, {10, 11}},                                                      // 5 hills
    {0x40, {10, 11, 12, 13, 26, 27, 28, 29}},                              // 6 mountains
    {0x40, {10, 11, 12, 13, 26, 27, 28, 29}},                              // 7 alpine
    {0x40, {1, 3, 5, 9, 10, 11, 12, 13, 18, 19, 20, 26, 27, 28, 29}},      // 8 marsh
    {0x40, {1, 3, 5, 8, 10, 11, 12, 13, 18, 19, 20, 26, 27, 28, 29}},      // 9 flooded marsh
    {0x3f, {11}},                                                          // 10 shallow water
    {0x3f, {10}},                                                          // 11 deep water
    {0x40, {6, 7, 8, 9, 10, 11}},                                          // 12 cropland
    {0x40, {6, 7, 8, 9, 10, 11}},                                          // 13 bocage
    {0x40, {7, 10, 11}},                                                   // 14 urban
    {0x40, {7, 10, 11}},                                                   // 15 dense urban
    {0x40, {7, 10, 11}},                                                   // 16 urban ruin
    {0x40, {7, 10, 11}},                                                   // 17 dense urban ruin
    {0x40, {8, 9, 10, 11}},                                                // 18 rocky
    {0x3f, {20, 10, 11}},                                                  // 19 escarpment
    {0x3f, {19, 10, 11}},                                                  // 20 major escarpment
    {0x40, {22, 23, 24, 25, 10, 11}},                                      // 21 wadi
    {0x40, {21, 23, 24, 25}},                                              // 22 river
    {0x40, {21, 22, 24, 25}},                                              // 23 super river
    {0x40, {21, 22, 23, 25}},                                              // 24 canal
    {0x40, {21, 22, 23, 24}},                                              // 25 Suez canal
    kForestRule,                                                           // 26 evergreen forest
    kForestRule,                                                           // 27 forest
    kForestRule,                                                           // 28 light woods
    kForestRule,                                                           // 29 jungle
    {0x3f, {10, 11}},                                                      // 30 fortified
    {0x40, {32}},                                                          // 31 road
    {0x40, {31}},                                                          // 32 improved road
    {0x40, {34}},                                                          // 33 rail
    {0x40, {33}},                                                          // 34 broken rail
}};

// Water takes away the flags that need dry ground: anchorage, airfield, peak and non playable.
// Contamination, mud, snow and a destroyed bridge stay.
constexpr std::uint8_t kFlagsWaterRemoves = kHexAnchorage | kHexAirfield | kHexPeak | kHexNonPlayable;

// A playable hex that is not deep water and touches a playable deep-water hex.
bool hexBordersDeepWater(int column, int row)
{
    const HexRef hex = makeHexRef(column, row);
    if (!hex.isPlayableHex() || hex.hexHasDeepWater())
        return false;
    return anyNeighbour(column, row, [](int c, int r) { return makeHexRef(c, r).hexHasDeepWater(); });
}

bool flagAllowed(int column, int row, int tile)
{
    const HexRef hex = makeHexRef(column, row);
    switch (tile) {
    case 38: return hexBordersDeepWater(column, row);
    case 39:
    case 40:
    case 41: return !hex.hexHasWater();
    case 42: return true;
    case 43:
        return !hex.hexHasSand() && !hex.hexHasWater() && !hex.hexHasDunes() && !hex.hexHasMarsh() &&
               !hex.hexHasFloodedMarsh();
    case 44: return !hex.hexHasSand() && !hex.hexHasWater() && !hex.hexHasDunes();
    default: return false;
    }
}

}  // namespace

bool placeTile(int column, int row, int tile)
{
    if (column < 0 || row < 0 || column >= kMapSize || row >= kMapSize)
        return false;
    TerrainTile& record = terrainGrid[hexIndex(column, row)];
    if (isFlagTile(tile)) {
        if (!flagAllowed(column, row, tile))
            return false;
        record.conditionFlags |= flagTileBit(tile);
        return true;
    }
    tileStamp(tile).apply(record);
    return true;
}

TileStamp tileStamp(int tile)
{
    if (tile < 0 || tile > kLastTerrainFeature)
        tile = 0;
    const TileRule& rule = kTileRules[static_cast<std::size_t>(tile)];
    TileStamp stamp;
    for (const int cleared : rule.cleared)
        if (stamp.clearedCount < static_cast<int>(sizeof stamp.cleared))
            stamp.cleared[stamp.clearedCount++] = static_cast<std::uint8_t>(cleared);
    stamp.ownByte = tile;
    stamp.value = rule.value;
    if (tile == kFeatureShallowWater || tile == kFeatureDeepWater)
        stamp.flagsKept = static_cast<std::uint8_t>(~kFlagsWaterRemoves);
    return stamp;
}

TileStampMasks stampMasks(const TileStamp& stamp)
{
    TerrainTile zeros;
    TerrainTile ones;
    std::memset(&zeros, 0, sizeof zeros);
    std::memset(&ones, 0xFF, sizeof ones);
    stamp.apply(zeros);
    stamp.apply(ones);
    TileStampMasks masks;
    std::memcpy(masks.keep, &ones, sizeof masks.keep);
    std::memcpy(masks.set, &zeros, sizeof masks.set);
    return masks;
}

void eraseTileAt(int column, int row, int tile)
{
    if (!isOnMap(column, row))
        return;
    TerrainTile& record = terrainGrid[hexIndex(column, row)];
    if (tile >= 1 && tile <= kLastTerrainFeature)
        record.byteAt(tile) = 0;
    else if (isFlagTile(tile))
        record.conditionFlags &= static_cast<std::uint8_t>(~flagTileBit(tile));
}

bool drawTile(int column, int row) { return placeTile(column, row, currentTerrainItem); }
void eraseTile(int column, int row) { eraseTileAt(column, row, currentTerrainItem); }
