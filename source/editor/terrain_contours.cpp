// The connection codes around a changed hex: the feature's own bytes in the 3 x 3 block, and the
// shore bytes the water features give their neighbours.
#include "editor/terrain_contours.h"

#include "mapview/menu_checks.h"
#include "base/game_host.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/program_state.h"
#include "model/terrain_tile.h"

namespace {

// The shore byte a water feature gives a hex beside it (35 shallow, 36 deep).
constexpr int kShoreByteOffset = 25;
constexpr int kWaterFeatures[] = {kFeatureShallowWater, kFeatureDeepWater};

TerrainTile& tileOf(int column, int row) { return terrainGrid[hexIndex(column, row)]; }

// A byte gets the code of a feature; a code the rule cannot give (-1) leaves it as it is.
void storeCode(int column, int row, int offset, int feature)
{
    const int code = contourCode(column, row, feature);
    if (code >= 0 && code <= 0xFF)
        tileOf(column, row).byteAt(offset) = static_cast<std::uint8_t>(code);
}

void storeShoreCode(int column, int row, int water) { storeCode(column, row, kShoreByteOffset + water, water); }

void recomputeBlock(int column, int row, int feature)
{
    for (int c = column - 1; c <= column + 1; ++c)
        for (int r = row - 1; r <= row + 1; ++r) {
            int byte = 0;
            if (isOnMap(c, r) && matchHexTerrainFeature(c, r, feature, byte))
                storeCode(c, r, byte, byte);
        }
    for (const int water : kWaterFeatures)
        for (int c = column - 1; c <= column + 1; ++c)
            for (int r = row - 1; r <= row + 1; ++r) {
                if (!isOnMap(c, r))
                    continue;
                const HexRef hex = makeHexRef(c, r);
                if (!hex.isPlayableHex() || !hex.hexHasWater())
                    storeShoreCode(c, r, water);
            }
}

void recomputeShores(int column, int row, int water)
{
    anyNeighbour(column, row, [water](int c, int r) {
        const TerrainTile& tile = tileOf(c, r);
        if (!tile.has(water) && !tile.has(kFeatureDeepWater)) {
            storeShoreCode(c, r, water);
        } else {
            tileOf(c, r).shallowShoreCode = 0;
            tileOf(c, r).deepShoreCode = 0;
        }
        return false;
    });
}

}  // namespace

int contourCode(int column, int row, int feature)
{
    if (!isOnMap(column, row) || feature < 1 || feature > kLastTerrainFeature)
        return -1;
    const bool water = feature == kFeatureShallowWater || feature == kFeatureDeepWater;
    // Barrier-like features (water, escarpments, fortifications) are drawn on the sides where the
    // neighbour lacks them; the others reach toward the neighbours that have them.
    const bool edgeDrawn = water || feature == kFeatureEscarpment || feature == kFeatureMajorEscarpment ||
                           feature == kFeatureFortified;
    int code = edgeDrawn ? 0x3f : 0x40;
    const int upper = (column & 1) != 0 ? row - 1 : row;
    const int neighbours[6][2] = {{column, row - 1},     {column, row + 1},     {column - 1, upper},
                                  {column - 1, upper + 1}, {column + 1, upper}, {column + 1, upper + 1}};
    for (const auto& n : neighbours) {
        int matched = 0;
        // Beyond the map edge the feature runs on, except water: the sea does not end at a shore
        // the map cuts.
        const bool counts = isOnMap(n[0], n[1]) ? matchHexTerrainFeature(n[0], n[1], feature, matched) : !water;
        if (!counts)
            continue;
        const int bit = hexsideBitToward(n[0], n[1], column, row);
        code = edgeDrawn ? code & ~bit : code | bit;
    }
    if (code > 0x40)
        code &= 0x3f;
    // A code of 0 would take the feature out of the hex: one closed in on every side by its own
    // kind is stored as filling it.
    if (code == 0 && !water)
        return 0x40;
    if (water) {
        if (code == 0)
            return 0x40;
        if (code == 0x3f)
            return 0;
    }
    return code;
}

bool terrainContouringActive()
{
    return programState == kStatePlay || programState == kStateMovePlanning || autoContouring;
}

bool storeTerrainCodes(int column, int row, int feature)
{
    if (!terrainContouringActive() || !isOnMap(column, row))
        return false;
    if (feature == kFeatureShallowWater || feature == kFeatureDeepWater)
        recomputeShores(column, row, feature);
    else
        recomputeBlock(column, row, feature);
    return true;
}

void recomputeTerrainCodes(int column, int row, int feature)
{
    if (!storeTerrainCodes(column, row, feature))
        return;
    // The hex and its neighbours show the new codes.
    gameHost().redrawHex(column, row);
    anyNeighbour(column, row, [](int c, int r) {
        gameHost().redrawHex(c, r);
        return false;
    });
}
