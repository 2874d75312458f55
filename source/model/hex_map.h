// The 700 x 700 hex map, its bounds, the stack heads and the terrain tests on one hex.
#pragma once

#include <cstdint>
#include <functional>

#include "model/terrain_tile.h"
#include "model/unit_record.h"

constexpr int kMapSize = 700;
constexpr int kHexCount = kMapSize * kMapSize;
constexpr int kLargestMapIndex = kMapSize - 1;

// Column-major: the hex of column c and row r is element c * 700 + r.
extern TerrainTile terrainGrid[kHexCount];
// First unit of each hex's stack; 20000 = empty hex.
extern std::int16_t hexUnitHead[kHexCount];
// Every hex's stack head made empty (kNoUnit).
void clearStackHeads();
// The same within the first `columns` columns and `rows` rows: past them the heads are empty.
void clearStackHeads(int columns, int rows);
// Largest valid column and row; never above 699 (set them through setMapSize).
extern std::int32_t mapMaxColumn;
extern std::int32_t mapMaxRow;
// The smallest map the program makes is 20 hexes each way.
constexpr int kSmallestMapIndex = 19;

// The map's size: each bound held within 19..699; the view's scroll limits follow.
void setMapSize(int maxColumn, int maxRow);
// Stores the bounds, each held within 0..699, and nothing else: for small test maps.
void setMapBounds(int maxColumn, int maxRow);

inline bool isOnMap(int column, int row)
{
    // The extra test against 699 keeps a bound set behind our back from reaching past the grid.
    return column >= 0 && row >= 0 && column <= mapMaxColumn && row <= mapMaxRow &&
           column <= kLargestMapIndex && row <= kLargestMapIndex;
}

inline int hexIndex(int column, int row) { return column * kMapSize + row; }

// A hex handle built for any location; every test checks the bounds before it reads the tile.
struct HexRef {
    int column = kOffMap;
    int row = kOffMap;
    TerrainTile* tile = nullptr;  // null outside the 700 x 700 grid

    bool isOnMap() const { return ::isOnMap(column, row); }
    bool isPlayableHex() const { return isOnMap() && (tile->conditionFlags & kHexNonPlayable) == 0; }

    bool hexHasSand() const { return playableWith(kFeatureSand); }
    bool hexHasDunes() const { return playableWith(kFeatureDunes); }
    bool hexHasBadlands() const { return playableWith(kFeatureBadlands); }
    bool hexHasHills() const { return playableWith(kFeatureHills); }
    bool hexHasMountains() const { return playableWith(kFeatureMountains); }
    bool hexHasAlpine() const { return playableWith(kFeatureAlpine); }
    bool hexHasMarsh() const { return playableWith(kFeatureMarsh); }
    bool hexHasFloodedMarsh() const { return playableWith(kFeatureFloodedMarsh); }
    bool hexHasShallowWater() const { return playableWith(kFeatureShallowWater); }
    bool hexHasDeepWater() const { return playableWith(kFeatureDeepWater); }
    bool hexHasCropland() const { return playableWith(kFeatureCropland); }
    bool hexHasBocage() const { return playableWith(kFeatureBocage); }
    bool hexHasRocky() const { return playableWith(kFeatureRocky); }
    bool hexHasWadi() const { return playableWith(kFeatureWadi); }
    bool hexHasRiver() const { return playableWith(kFeatureRiver); }
    bool hexHasSuperRiver() const { return playableWith(kFeatureSuperRiver); }
    bool hexHasCanal() const { return playableWith(kFeatureCanal); }
    bool hexHasSuezCanal() const { return playableWith(kFeatureSuezCanal); }
    bool hexHasLightWoods() const { return playableWith(kFeatureLightWoods); }
    bool hexHasJungle() const { return playableWith(kFeatureJungle); }
    bool hexHasFortification() const { return playableWith(kFeatureFortified); }
    bool hexHasRail() const { return playableWith(kFeatureRail); }
    bool hexHasUrban() const { return playableWith(kFeatureUrban) || playableWith(kFeatureUrbanRuin); }
    bool hexHasDenseUrban() const
    {
        return playableWith(kFeatureDenseUrban) || playableWith(kFeatureDenseUrbanRuin);
    }
    bool hexHasForest() const;
    bool isOpenGroundHex() const;
    bool isDryLandHex() const { return isPlayableHex() && !hexHasWater(); }
    bool hexHasWater() const { return hexHasShallowWater() || hexHasDeepWater(); }
    bool hexHasRiverOrCanal() const;
    bool isRiverineHex() const { return hexHasRiver() || hexHasSuperRiver() || hexHasShallowWater(); }
    bool isNavalHex() const;
    bool hexHasAnchorage() const { return playableFlag(kHexAnchorage); }
    bool hexHasAirfield() const { return playableFlag(kHexAirfield); }
    bool hexHasPeak() const { return playableFlag(kHexPeak); }
    bool hexHasUsableRoad() const;
    bool hexHasUsableImprovedRoad() const;
    bool hexHasAnyUsableRoad() const { return hexHasUsableRoad() || hexHasUsableImprovedRoad(); }
    bool hexAllowsLandMovement() const;
    bool isMapEdgeHex() const;
    bool isExclusionZoneHex() const;
    int hexObjectiveValue() const;
    int hexEntrenchmentLevel() const;
    bool hexHasStrategicFeature() const;
    bool isConcealingHex() const;
    bool isOpenVisibilityHex() const;
    // Query 0: an intact bridge; 1: a destroyed bridge; 2: true; any other: false.
    bool bridgeState(int query) const;
    bool isCoastalHex(bool includeShallow) const;

    // Ground conditions under the weather (false whenever weather does not apply).
    bool isRiverFrozen() const;
    bool isFrozen() const;
    bool isMuddy() const;
    bool isSnowy() const;

    // Marks and counters of the hex (hex_marks.cpp).
    // False only in play, under fog of war with Advanced Rules, for an on-map hex the force has
    // not spotted.
    bool isOpenToForce(int force) const;
    // A unit of the side to move has an attack order on this playable hex.
    bool isTargetOfCurrentSide() const;
    // Combat rounds fought here this turn, rounded up; and in tenths.
    int roundsUsed() const;
    int roundsUsedTenths() const;

private:
    bool playableWith(int feature) const { return isPlayableHex() && tile->has(feature); }
    bool playableFlag(std::uint8_t flag) const { return isPlayableHex() && (tile->conditionFlags & flag) != 0; }
};

inline HexRef makeHexRef(int column, int row)
{
    HexRef hex;
    hex.column = column;
    hex.row = row;
    if (column >= 0 && row >= 0 && column < kMapSize && row < kMapSize)
        hex.tile = &terrainGrid[hexIndex(column, row)];
    return hex;
}
HexRef unitHexRef(const CUnitType* unit);
// Water a ship may sail: deep water, shallow water without a bridge, or a port.
bool isWaterBarrierHex(const HexRef& hex);
// Marks the intact bridge of a hex destroyed (nothing when the hex has none), with the explosion.
void destroyBridgeAtHex(int column, int row);
// Clears the mark of a destroyed bridge where the hex has one; the repair sound on request.
void repairBridgeAtHex(int column, int row, bool withSound);
// The sound of a change to a hex's rail or bridge: none while the computer plays the side to
// move in play, placed where the hex stands on the screen otherwise.
void playHexWorkSound(const char* name, int column, int row);

// A stack handle: the hex and its head entry (null outside the grid).
struct HexStackRef {
    int column = kOffMap;
    int row = kOffMap;
    std::int16_t* head = nullptr;
};
HexStackRef makeHexStackRef(int column, int row);
// The hex's first unit, or the null unit.
CUnitType* hexOccupant(const HexStackRef& stack);

// Every hex of the map, columns from the last down and rows from the last down.
void forEachHex(const std::function<void(HexRef)>& visit);
// Asks the host to redraw the hex and the hexes of the 3 x 3 block around it that lie on the map.
void redrawAroundHex(int column, int row);
bool anyHexHasFeature(int featureIndex);
// In play, on the entry screen and in move planning as anyHexHasFeature; true in the editors.
bool featureInUseForState(int featureIndex);
// The feature itself or a related present one; the caller passes an on-map hex.
bool matchHexTerrainFeature(int column, int row, int feature, int& out);

// A new empty 700 x 700 map: bounds 699, all hexes zero, all stacks empty, place names cleared.
void resetMapGrid();

// Does a line feature with hexside code `roadCode` cross water with hexside code `waterCode`?
bool hexsidesCross(int waterCode, int roadCode);
