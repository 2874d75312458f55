// The connection codes around a changed hex: the feature's own bytes in the 3 x 3 block, and the
// shore bytes the water features give their neighbours.
#include "editor/terrain_contours.h"

#include "mapview/menu_checks.h"
#include "base/game_host.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/program_state.h"
#include "model/stand_in_calls.h"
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

// Incomplete: the map editor's contouring rule arrives with the scenario editor; until then it
// gives no code and every byte stays as the map has it.
int contourCode(int column, int row, int feature)
{
    if (!isOnMap(column, row) || feature < 1 || feature > kLastTerrainFeature)
        return -1;
    return standInAnswer("contourCode", -1);
}

void recomputeTerrainCodes(int column, int row, int feature)
{
    const bool inPlay = programState == kStatePlay || programState == kStateMovePlanning;
    if ((!inPlay && !autoContouring) || !isOnMap(column, row))
        return;
    if (feature == kFeatureShallowWater || feature == kFeatureDeepWater)
        recomputeShores(column, row, feature);
    else
        recomputeBlock(column, row, feature);
    // The hex and its neighbours show the new codes.
    gameHost().redrawHex(column, row);
    anyNeighbour(column, row, [](int c, int r) {
        gameHost().redrawHex(c, r);
        return false;
    });
}
