// The 700 x 700 hex map, its bounds, the stack heads and the terrain tests on one hex.
#include "model/hex_map.h"

#include <algorithm>
#include <cstring>
#include <vector>
#include <string>
#include <utility>

#include "model/core_hooks.h"
#include "model/map_extent.h"
#include "model/supply_levels.h"
#include "base/game_host.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"

// Keeps the map in flat column-major arrays and answers terrain questions about single hexes. A
// location becomes a HexRef or HexStackRef whose pointer into the arrays is null outside the grid,
// so bounds are tested before the pointer is used. Two sizes are kept apart: mapMaxColumn and
// mapMaxRow limit the hexes in use, while mapContent remembers how far older data may lie beyond
// them. A change of bounds therefore widens mapContent first, and resetMapGrid clears within the
// combined extent. Road use, strategic value and ship water depend on bridgeState, whose destroyed
// mark is set and cleared by destroyBridgeAtHex and repairBridgeAtHex.
TerrainTile terrainGrid[kHexCount];
// Static storage starts as zeros, and 0 is a unit number rather than the empty mark, so
// clearStackHeads has to run before the heads are read.
std::int16_t hexUnitHead[kHexCount];
std::int32_t mapMaxColumn = kLargestMapIndex;
std::int32_t mapMaxRow = kLargestMapIndex;

namespace {

// Row w (the water's hexside code), bit c (the road's or rail's hexside code): 1 when the two
// lines cross inside the hex, so the road needs a bridge.
constexpr std::uint64_t kCrossingTable[64] = {
    0x0000000000000000ull,
    0xfffefffffeff0000ull,
    0xfff8fff0fef0eff0ull,
    0xfffefffffeffeff0ull,
    0xff00ff00fe00ff00ull,
    0xfffefffffeffff00ull,
    0xfff0fff0fef0fff0ull,
    0xfffefffffefffff0ull,
    0x0000000001000000ull,
    0xfffeffffffff0000ull,
    0xfff0fff0fff0eff0ull,
    0xfffeffffffffeff0ull,
    0xff00ff00ff00ff00ull,
    0xfffeffff7fffff00ull,
    0xfff0fff0fff0fff0ull,
    0xfffefffffffffff0ull,
    0x0000000001000000ull,
    0xfffeffffffff0000ull,
    0xfff8fff0fff0eff0ull,
    0xfffeffffffffeff0ull,
    0xff00ff00ff00ff00ull,
    0xfffeffffffffff00ull,
    0xfff0fff0fff0fff0ull,
    0xfffefffffffffff0ull,
    0x0000000000000000ull,
    0xfffeffffffff0000ull,
    0xfff0fff0fff0eff0ull,
    0xfffeffffffffeff0ull,
    0xff00ff00ff00ff00ull,
    0xfffeffffffffff00ull,
    0xfff0fff0fff0fff0ull,
    0xfffefffffffffff0ull,
    0xffff0000feff0000ull,
    0xfffffffffeff0000ull,
    0xfffffff0feffeff0ull,
    0xfffffffffeffeff0ull,
    0xffffff00feffff00ull,
    0xfffffffffeffff00ull,
    0xfffffff0fefffff0ull,
    0xfffffffffefffff0ull,
    0xffff8000ffff0000ull,
    0xffffffffffff0000ull,
    0xfffffff0ffffeff0ull,
    0xffffffffffffeff0ull,
    0xffffff00ffffff00ull,
    0xffffffffffffff00ull,
    0xfffffff0fffffff0ull,
    0xfffffffffffffff0ull,
    0xffff0000ffff0000ull,
    0xffffffffffff0000ull,
    0xfffffff0ffffeff0ull,
    0xffffffffffffeff0ull,
    0xffffff00ffffff00ull,
    0xffffffffffffff00ull,
    0xfffffff0fffffff0ull,
    0xfffffffffffffff0ull,
    0xffff0000ffff0000ull,
    0xffffffffffff0000ull,
    0xfffffff0ffffeff0ull,
    0xffffffffffffeff0ull,
    0xffffff00ffffff00ull,
    0xffffffffffffff00ull,
    0xfffffff0fffffff0ull,
    0xfffffffffffffff0ull,
};

// Reads the tile without any test of its own; the callers here check isPlayableHex first, which
// also rules out a null tile.
bool hasAny(const TerrainTile& tile, std::initializer_list<int> features)
{
    for (int feature : features)
        if (tile.has(feature))
            return true;
    return false;
}

// Both conditions are needed: the environment option switched on and the advanced rules in force.
// Otherwise the weather bits of a tile are ignored by the visibility tests below.
bool weatherApplies()
{
    return gameOptions.option[kOptionEnvironment] != 0 && !advancedRulesAreOff();
}

}  // namespace

namespace {

// Past the bounds as well as inside them: what a shrunken map or a whole-map reader left there.
MapExtent mapContent{kMapSize, kMapSize};

int clampedSide(int value)
{
    return std::clamp(value, 0, kMapSize);
}

}  // namespace

// Works in counts, while the bounds are last indices, hence the + 2: a last column of 99 gives 101
// columns, 0 to 100, which takes in the one extra hex. A bound of 699 gives 701 and is cut to 700.
// The inner clamp comes before the addition so that a huge raw value cannot overflow, and anything
// at or below -2 gives 0.
MapExtent usedMapExtent()
{
    // One hex past the bounds as well: marks and hexsides written from the edge of the map reach it.
    // The bounds may still hold a file's raw values here, before the loader brings them into range.
    return {std::max(mapContent.columns, clampedSide(std::clamp(mapMaxColumn, -2, kLargestMapIndex) + 2)),
            std::max(mapContent.rows, clampedSide(std::clamp(mapMaxRow, -2, kLargestMapIndex) + 2))};
}

void setMapContentExtent(MapExtent extent)
{
    mapContent = {clampedSide(extent.columns), clampedSide(extent.rows)};
}

// Grows each side separately and never shrinks it; setMapContentExtent is the call that can make
// the extent smaller.
void widenMapContentExtent(MapExtent extent)
{
    setMapContentExtent({std::max(mapContent.columns, extent.columns), std::max(mapContent.rows, extent.rows)});
}

MapExtent tableContentExtent(const void* table, std::size_t cellSize)
{
    return tableContentExtent(table, cellSize, {kMapSize, kMapSize});
}

// Returns the smallest columns x rows block, starting at hex 0,0, that holds each nonzero cell
// found inside `within`. With nonzero cells at (3, 10) and (5, 2) the result is 6 columns and 11
// rows. A table with nothing in it gives 0 x 0.
MapExtent tableContentExtent(const void* table, std::size_t cellSize, MapExtent within)
{
    // Cleared cells are zero bytes; whole empty columns are passed over in one comparison.
    static const std::uint8_t kClearColumn[kMapSize * sizeof(TerrainTile)]{};
    const std::size_t columnBytes = kMapSize * cellSize;
    // A cell larger than a TerrainTile would make the comparison read past kClearColumn, so the
    // whole map is reported instead.
    if (columnBytes > sizeof kClearColumn) {
        return {kMapSize, kMapSize};
    }
    const int columns = clampedSide(within.columns);
    const int rows = clampedSide(within.rows);
    // Columns are stored a full 700 cells apart, but only the first `rows` cells of each are
    // compared. With no rows the comparison covers zero bytes, counts as equal and skips the
    // column.
    const std::size_t lookedAtBytes = static_cast<std::size_t>(rows) * cellSize;
    MapExtent extent{0, 0};
    for (int c = 0; c < columns; ++c) {
        const auto* column = static_cast<const std::uint8_t*>(table) + static_cast<std::size_t>(c) * columnBytes;
        if (std::memcmp(column, kClearColumn, lookedAtBytes) == 0) {
            continue;
        }
        int last = rows - 1;
        // Needs no lower limit: the comparison above has already found a nonzero byte in this
        // column, so the scan stops at or before row 0.
        while (std::memcmp(column + static_cast<std::size_t>(last) * cellSize, kClearColumn, cellSize) == 0) {
            --last;
        }
        extent = {c + 1, std::max(extent.rows, last + 1)};
    }
    return extent;
}

// The terrain and the supply grids are cleared together by resetMapGrid, so the extent has to
// cover whichever of them reaches furthest.
MapExtent heldMapExtent(MapExtent within)
{
    MapExtent held = tableContentExtent(terrainGrid, sizeof(TerrainTile), within);
    for (const auto& grid : forceSupplyGrid) {
        const MapExtent content = tableContentExtent(grid, sizeof grid[0], within);
        held = {std::max(held.columns, content.columns), std::max(held.rows, content.rows)};
    }
    return held;
}

void setMapBounds(int maxColumn, int maxRow)
{
    // The readers bring a file's bounds into range themselves; a value outside here is a fault.
    for (const auto& [name, value] : {std::pair{"column", maxColumn}, std::pair{"row", maxRow}}) {
        if (value < 0 || value > kLargestMapIndex) {
            gameHost().logLine("General  :", std::string("Map bound out of range: last ") + name + " " +
                                                 std::to_string(value) + " brought into range");
        }
    }
    // Hexes left outside a map that shrinks keep what they hold.
    widenMapContentExtent(usedMapExtent());
    mapMaxColumn = std::clamp(maxColumn, 0, kLargestMapIndex);
    mapMaxRow = std::clamp(maxRow, 0, kLargestMapIndex);
}

void setMapSize(int maxColumn, int maxRow)
{
    // Clamping to the smallest size first means setMapBounds sees values already in range and logs
    // nothing on this path. The hook follows once the new bounds are stored.
    setMapBounds(std::clamp(maxColumn, kSmallestMapIndex, kLargestMapIndex),
                 std::clamp(maxRow, kSmallestMapIndex, kLargestMapIndex));
    hook::mapSizeChanged();
}

// The water code selects a table row and the road code a bit in it: water 1 with road 16 shifts
// row 1 right by 16 and tests the lowest bit. Codes outside 0 to 63 give false, which keeps both
// the array index and the shift valid.
bool hexsidesCross(int waterCode, int roadCode)
{
    if (waterCode < 0 || waterCode > 63 || roadCode < 0 || roadCode > 63)
        return false;
    return ((kCrossingTable[waterCode] >> roadCode) & 1) != 0;
}

HexRef unitHexRef(const CUnitType* unit)
{
    return makeHexRef(unit->column, unit->row);
}

// The head is tied to the grid and not to the map bounds, so a hex beyond a shrunken map still
// gets a usable handle.
HexStackRef makeHexStackRef(int column, int row)
{
    HexStackRef stack;
    stack.column = column;
    stack.row = row;
    if (column >= 0 && row >= 0 && column < kMapSize && row < kMapSize)
        stack.head = &hexUnitHead[hexIndex(column, row)];
    return stack;
}

CUnitType* hexOccupant(const HexStackRef& stack)
{
    if (stack.head == nullptr)
        return nullUnit;
    return unitAt(*stack.head);
}

bool HexRef::hexHasForest() const
{
    return isPlayableHex() && hasAny(*tile, {kFeatureEvergreenForest, kFeatureForest, kFeatureJungle});
}

// Tests a run of consecutive feature numbers, so the answer depends on their order: a feature
// numbered between sand and jungle counts as not open.
bool HexRef::isOpenGroundHex() const
{
    if (!isPlayableHex())
        return false;
    for (int feature = kFeatureSand; feature <= kFeatureJungle; ++feature)
        if (tile->has(feature))
            return false;
    return true;
}

bool HexRef::hexHasRiverOrCanal() const
{
    return isPlayableHex() &&
           hasAny(*tile, {kFeatureRiver, kFeatureSuperRiver, kFeatureCanal, kFeatureSuezCanal});
}

// Ice matters for shallow water alone; deep water is accepted without a frozen test, and an
// anchorage makes the hex naval whatever its water is.
bool HexRef::isNavalHex() const
{
    if (hexHasDeepWater())
        return true;
    if (hexHasShallowWater() && !isFrozen())
        return true;
    return hexHasAnchorage();
}

// bridgeState(1) is false where no river or canal shares the hex, so an ordinary road passes. Only
// a destroyed bridge takes the road out of use.
bool HexRef::hexHasUsableRoad() const
{
    return playableWith(kFeatureRoad) && !bridgeState(1);
}

bool HexRef::hexHasUsableImprovedRoad() const
{
    return playableWith(kFeatureImprovedRoad) && !bridgeState(1);
}

bool HexRef::hexAllowsLandMovement() const
{
    if (!isPlayableHex())
        return false;
    // The road test has to stay ahead of the terrain tests: a usable road carries land units
    // through alpine, flooded marsh or water that would otherwise stop them.
    if (hexHasAnyUsableRoad())
        return true;
    if (hexHasAlpine() || hexHasFloodedMarsh() || (hexHasShallowWater() && !isFrozen()))
        return false;
    if (hexHasDeepWater() || hexHasSuperRiver() || hexHasSuezCanal())
        return false;
    return true;
}

bool HexRef::isMapEdgeHex() const
{
    return isPlayableHex() && (column == 0 || column == mapMaxColumn || row == 0 || row == mapMaxRow);
}

// Tests the map bounds but not playability, so a zone mark on a non-playable hex still counts.
bool HexRef::isExclusionZoneHex() const
{
    return isOnMap() && (tile->turnState & (kHexExclusionZone1 | kHexExclusionZone2)) != 0;
}

int HexRef::hexObjectiveValue() const
{
    return isDryLandHex() ? tile->objectiveValue : 0;
}

// Adds one terrain bonus to the stored level, the larger taking precedence, and limits the sum to
// 100. A stored 80 becomes 95 in hills and 100 in mountains, where the sum is 110. A fortification
// gives 100 whatever is stored.
int HexRef::hexEntrenchmentLevel() const
{
    if (!isOnMap())
        return 0;
    if (hexHasFortification())
        return 100;
    int level = tile->entrenchment;
    if (hexHasDenseUrban() || hexHasBadlands() || hexHasMountains())
        level += 30;
    else if (hexHasForest() || hexHasHills() || hexHasUrban() || hexHasWadi() || hexHasBocage())
        level += 15;
    return std::clamp(level, 0, 100);
}

bool HexRef::hexHasStrategicFeature() const
{
    if (!isOnMap())
        return false;
    // Reads the stored objective value directly, so an objective on a water hex counts here
    // although hexObjectiveValue returns 0 for it.
    return tile->objectiveValue != 0 || isSupplyPointHex(column, row) || hexHasAirfield() || bridgeState(0) ||
           hexHasAnchorage();
}

bool HexRef::isConcealingHex() const
{
    if (!isPlayableHex())
        return false;
    for (int feature = kFeatureBocage; feature <= kFeatureDenseUrbanRuin; ++feature)
        if (tile->has(feature))
            return true;
    for (int feature = kFeatureEvergreenForest; feature <= kFeatureJungle; ++feature)
        if (tile->has(feature))
            return true;
    // Weather conceals only when low visibility and heavy precipitation are both set.
    // isOpenVisibilityHex fails on low visibility alone, so bare ground with just that bit is
    // neither concealing nor open.
    return weatherApplies() && (tile->ownerAndWeather & kHexLowVisibility) != 0 &&
           (tile->ownerAndWeather & kHexHeavyPrecipitation) != 0;
}

bool HexRef::isOpenVisibilityHex() const
{
    if (!isPlayableHex())
        return false;
    for (int feature = kFeatureDunes; feature <= kFeatureWadi; ++feature)
        if (tile->has(feature))
            return false;
    for (int feature = kFeatureEvergreenForest; feature <= kFeatureJungle; ++feature)
        if (tile->has(feature))
            return false;
    return !(weatherApplies() && (tile->ownerAndWeather & kHexLowVisibility) != 0);
}

// A hex without both a road or rail line and a river or canal answers false to each query,
// including 2. The crossing test affects query 0 only; query 1 reports the destroyed mark as it
// stands.
bool HexRef::bridgeState(int query) const
{
    if (!isPlayableHex())
        return false;
    if (!hasAny(*tile, {kFeatureRoad, kFeatureImprovedRoad, kFeatureRail}))
        return false;
    if (!hasAny(*tile, {kFeatureRiver, kFeatureSuperRiver, kFeatureCanal, kFeatureSuezCanal}))
        return false;
    // Under the older rules the two kinds of line sharing a hex are enough for a bridge; the new
    // rules replace this answer with the crossing test.
    bool bridge = true;
    if (gameOptions.option[kOptionNewBridgeRules] != 0) {
        // The first present road or rail line decides whether it crosses any water line.
        int roadCode = 0;
        for (int feature : {kFeatureRoad, kFeatureImprovedRoad, kFeatureRail}) {
            if (tile->has(feature)) {
                // The mask keeps the six hexside bits, which also holds the code within the range
                // hexsidesCross accepts.
                roadCode = tile->byteAt(feature) & 63;
                break;
            }
        }
        bridge = false;
        for (int feature : {kFeatureRiver, kFeatureSuperRiver, kFeatureCanal, kFeatureSuezCanal})
            if (tile->has(feature) && hexsidesCross(tile->byteAt(feature) & 63, roadCode))
                bridge = true;
    }
    const bool destroyed = (tile->conditionFlags & kHexBridgeDestroyed) != 0;
    switch (query) {
    case 0: return bridge && !destroyed;
    case 1: return destroyed;
    case 2: return true;
    default: return false;
    }
}

void destroyBridgeAtHex(int column, int row)
{
    const HexRef hex = makeHexRef(column, row);
    // Query 0 asks for an intact bridge, so a second call on the same hex changes nothing and
    // plays no second explosion.
    if (!hex.isOnMap() || !hex.bridgeState(0))
        return;
    hex.tile->conditionFlags |= kHexBridgeDestroyed;
    playHexWorkSound("explosion1", column, row);
}

void repairBridgeAtHex(int column, int row, bool withSound)
{
    const HexRef hex = makeHexRef(column, row);
    if (!hex.isOnMap() || !hex.bridgeState(1))
        return;
    // The complement is computed as an int, and the cast brings it back to the width of the flag
    // byte.
    hex.tile->conditionFlags &= static_cast<std::uint8_t>(~kHexBridgeDestroyed);
    if (withSound)
        playHexWorkSound("railrd repair", column, row);
}

void playHexWorkSound(const char* name, int column, int row)
{
    // The computer's own engineers work in silence.
    if (isGameInPlay() && (computerSides == 3 || computerSides == currentSide || computerTakeover != 0))
        return;
    hook::playSoundAtHex(name, column, row);
}

// Non-playable hexes are visited too, so the visitor must test for them if they matter. A negative
// bound gives no visits.
void forEachHex(const std::function<void(HexRef)>& visit)
{
    for (int column = std::min(mapMaxColumn, kLargestMapIndex); column >= 0; --column)
        for (int row = std::min(mapMaxRow, kLargestMapIndex); row >= 0; --row)
            visit(makeHexRef(column, row));
}

bool anyHexHasFeature(int featureIndex)
{
    // The index is a byte offset into the tile, so its limit is the size of TerrainTile rather
    // than the last terrain feature.
    if (featureIndex < 0 || featureIndex >= static_cast<int>(sizeof(TerrainTile)))
        return false;
    for (int column = std::min(mapMaxColumn, kLargestMapIndex); column >= 0; --column)
        for (int row = std::min(mapMaxRow, kLargestMapIndex); row >= 0; --row)
            if (terrainGrid[hexIndex(column, row)].byteAt(featureIndex) != 0)
                return true;
    return false;
}

bool featureInUseForState(int featureIndex)
{
    if (programState == kStatePlay || programState == kStateEntryScreen || programState == kStateMovePlanning)
        return anyHexHasFeature(featureIndex);
    return true;
}

// Tries the feature itself, then its relatives in table order. If 22 is missing and the tile has
// 21 and 24, the order 23, 21, 25, 24 yields 21. `out` is left untouched when the result is false.
bool matchHexTerrainFeature(int column, int row, int feature, int& out)
{
    if (column < 0 || row < 0 || column >= kMapSize || row >= kMapSize || feature < 1 ||
        feature > kLastTerrainFeature)
        return false;
    const TerrainTile& tile = terrainGrid[hexIndex(column, row)];
    if (tile.has(feature)) {
        out = feature;
        return true;
    }
    // Related features that answer for a missing one, in the order they are tried.
    struct Related {
        int feature;
        int candidates[4];
    };
    static constexpr Related kRelated[] = {
        {8, {9}}, {9, {8}}, {19, {20}}, {20, {19}},
        {21, {22, 23, 25, 24}}, {22, {23, 21, 25, 24}}, {23, {22, 21, 25, 24}},
        {24, {22, 23, 21, 25}}, {25, {22, 23, 21, 24}},
        {31, {32}}, {32, {31}}, {33, {34}}, {34, {33}},
    };
    for (const Related& entry : kRelated) {
        if (entry.feature != feature)
            continue;
        for (int candidate : entry.candidates) {
            // Shorter candidate lists are padded with zeros, which must be skipped rather than
            // tested as feature 0.
            if (candidate != 0 && tile.has(candidate)) {
                out = candidate;
                return true;
            }
        }
        return false;
    }
    return false;
}

void clearStackHeads()
{
    clearStackHeads(kMapSize, kMapSize);
}

void clearStackHeads(int columns, int rows)
{
    // A column at a time from one empty column: a loop over every head costs many times more in
    // the instrumented builds that fuzz the loaders.
    static const std::vector<std::int16_t> emptyColumn(kMapSize, static_cast<std::int16_t>(kNoUnit));
    const auto columnBytes = sizeof(std::int16_t) * static_cast<std::size_t>(std::clamp(rows, 0, kMapSize));
    for (int c = 0; c < std::clamp(columns, 0, kMapSize); ++c)
        std::memcpy(&hexUnitHead[hexIndex(c, 0)], emptyColumn.data(), columnBytes);
}

void resetMapGrid()
{
    // Only as far as anything is held: past that the tables are clear already. The bounds of a new
    // map (and of the program's start) are the largest, so what they cover is looked at first.
    const MapExtent held = heldMapExtent(usedMapExtent());
    const int columns = std::clamp(held.columns, 0, kMapSize);
    const int rows = std::clamp(held.rows, 0, kMapSize);
    // The single write is chosen from 350 rows upwards; with 349 the columns are cleared one by
    // one and only down to the last held row.
    if (rows * 2 >= kMapSize) {
        // One write over the columns, the clear rows under them included: a single large clear
        // streams past the cache, where one per column reads every line before writing it.
        const auto hexes = static_cast<std::size_t>(hexIndex(columns, 0));
        std::memset(terrainGrid, 0, sizeof(TerrainTile) * hexes);
        for (auto& grid : forceSupplyGrid)
            std::memset(grid, 0, sizeof(std::int32_t) * hexes);
    } else {
        for (int c = 0; c < columns; ++c) {
            std::memset(&terrainGrid[hexIndex(c, 0)], 0, sizeof(TerrainTile) * static_cast<std::size_t>(rows));
            for (auto& grid : forceSupplyGrid)
                std::memset(&grid[hexIndex(c, 0)], 0, sizeof(std::int32_t) * static_cast<std::size_t>(rows));
        }
    }
    mapContent = {0, 0};
    mapMaxColumn = kLargestMapIndex;
    mapMaxRow = kLargestMapIndex;
    hook::mapSizeChanged();
    clearStackHeads();
    // The row of a cleared place is left as it was.
    for (PlaceRecord& place : placeNames) {
        // The off-map column is what marks the place as unused.
        place.column = kOffMap;
        std::memset(place.name, 0, sizeof place.name);
    }
}

void redrawAroundHex(int column, int row)
{
    for (int c = column - 1; c <= column + 1; ++c)
        for (int r = row - 1; r <= row + 1; ++r)
            if (isOnMap(c, r))
                gameHost().redrawHex(c, r);
}

// Shallow water needs an intact bridge to stop counting, so destroying the bridge turns the hex
// back into ship water. Ice is not considered here, unlike in isNavalHex.
bool isWaterBarrierHex(const HexRef& hex)
{
    return hex.hexHasDeepWater() || (hex.hexHasShallowWater() && !hex.bridgeState(0)) ||
           (hex.isPlayableHex() && (hex.tile->conditionFlags & kHexAnchorage) != 0);
}
