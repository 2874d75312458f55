// What putting down or erasing one tile of the map editor's palette does to a hex: the features
// that cannot share the hex with the new one are removed, and a map flag only goes where the
// ground allows it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "model/terrain_tile.h"

// Tiles: 0 open ground, 1..34 the terrain feature of that number, 38..44 the flags of byte 38
// (anchorage, airfield, peak, contaminated, non playable, muddy, snowy).
inline constexpr int kFirstFlagTile = 38;
inline constexpr int kLastFlagTile = 44;
inline bool isFlagTile(int tile) { return tile >= kFirstFlagTile && tile <= kLastFlagTile; }
// The bit of byte 38 a flag tile sets.
inline std::uint8_t flagTileBit(int tile) { return static_cast<std::uint8_t>(1u << (tile - kFirstFlagTile)); }

// What a terrain tile (not a flag) writes into every hex it goes on, worked out once for many
// hexes: the bytes it clears, its own byte and value, and whether it takes the dry-ground flags.
struct TileStamp {
    std::uint8_t cleared[16] = {};
    int clearedCount = 0;
    int ownByte = 0;  // 0: open ground has no byte of its own
    std::uint8_t value = 0;
    std::uint8_t flagsKept = 0xFF;

    void apply(TerrainTile& record) const
    {
        for (int i = 0; i < clearedCount; ++i)
            record.byteAt(cleared[i]) = 0;
        if (ownByte != 0)
            record.byteAt(ownByte) = value;
        record.conditionFlags &= flagsKept;
    }
};
// The stamp of a tile 0..34; any other tile is open ground.
TileStamp tileStamp(int tile);

// A stamp as (byte & keep) | set over the record's bytes, for many hexes at once: each step of a
// stamp is an AND or an OR with a constant, so stamping an all-zero and an all-one record gives
// the two, and the record comes out as the stamp itself leaves it.
struct TileStampMasks {
    std::uint8_t keep[sizeof(TerrainTile)] = {};
    std::uint8_t set[sizeof(TerrainTile)] = {};

    void apply(TerrainTile& record) const
    {
        auto* bytes = reinterpret_cast<std::uint8_t*>(&record);
        for (std::size_t i = 0; i < sizeof(TerrainTile); ++i)
            bytes[i] = static_cast<std::uint8_t>((bytes[i] & keep[i]) | set[i]);
    }
};
TileStampMasks stampMasks(const TileStamp& stamp);

// Puts the tile down in an on-map hex; tiles 35..37 and above 44 act as open ground. False when
// a flag is refused by the ground (the hex is left as it was).
bool placeTile(int column, int row, int tile);
// Takes the tile's feature or flag off an on-map hex; other tiles change nothing.
void eraseTileAt(int column, int row, int tile);

// The same with the editor's current tile.
bool drawTile(int column, int row);
void eraseTile(int column, int row);
