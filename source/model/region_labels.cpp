// Region labels of the map: non-playable areas, land areas, seas, lakes and shore codes.
#include "model/region_labels.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "model/hex_geometry.h"

std::uint16_t regionLabels[kRegionLayers][kHexCount];

namespace {

bool isNonPlayable(int c, int r)
{
    return (terrainGrid[hexIndex(c, r)].conditionFlags & kHexNonPlayable) != 0;
}

bool inExclusionZone(int c, int r)
{
    return (terrainGrid[hexIndex(c, r)].turnState & (kHexExclusionZone1 | kHexExclusionZone2)) != 0;
}

bool isPlayableWater(int c, int r)
{
    return makeHexRef(c, r).hexHasWater();
}

std::uint16_t& label(int layer, int c, int r)
{
    return regionLabels[layer][hexIndex(c, r)];
}

// Runs the seeding of one layer: every seed that is still unlabelled starts the next label.
template <typename Seed, typename Member>
void labelLayer(int layer, Seed seed, Member member)
{
    int next = 1;
    std::vector<std::uint32_t> queue;
    for (int c = 0; c <= mapMaxColumn; ++c) {
        for (int r = 0; r <= mapMaxRow; ++r) {
            if (label(layer, c, r) != 0 || !seed(c, r)) {
                continue;
            }
            // Labels are 16 bits wide; a map holds far fewer components than that.
            const auto value = static_cast<std::uint16_t>(next < 0xFFFF ? next++ : 0xFFFF);
            label(layer, c, r) = value;
            queue.assign(1, static_cast<std::uint32_t>(hexIndex(c, r)));
            while (!queue.empty()) {
                const std::uint32_t at = queue.back();
                queue.pop_back();
                anyNeighbour(static_cast<int>(at / kMapSize), static_cast<int>(at % kMapSize), [&](int nc, int nr) {
                    if (label(layer, nc, nr) == 0 && member(nc, nr)) {
                        label(layer, nc, nr) = value;
                        queue.push_back(static_cast<std::uint32_t>(hexIndex(nc, nr)));
                    }
                    return false;
                });
            }
        }
    }
}

// Columns and rows the last labelling reached: labels are written only inside the bounds, so the
// rest of each layer is still clear and a small map is cleared in proportion to its size.
int labelledColumns = kMapSize;
int labelledRows = kMapSize;

int sideOf(int bound)
{
    return std::clamp(bound, -1, kLargestMapIndex) + 1;
}

}  // namespace

void clearRegionLabels()
{
    const int columns = std::max(labelledColumns, sideOf(mapMaxColumn));
    const int rows = std::max(labelledRows, sideOf(mapMaxRow));
    for (auto& layer : regionLabels) {
        for (int c = 0; c < columns; ++c) {
            std::memset(&layer[hexIndex(c, 0)], 0, sizeof layer[0] * static_cast<std::size_t>(rows));
        }
    }
    labelledColumns = sideOf(mapMaxColumn);
    labelledRows = sideOf(mapMaxRow);
}

void floodLabelRegion(int column, int row, int value, const HexTest& memberTest, const HexLabelGet& getLabel,
                      const HexLabelSet& setLabel)
{
    if (!isOnMap(column, row)) {
        return;
    }
    std::vector<std::uint32_t> queue{static_cast<std::uint32_t>(hexIndex(column, row))};
    setLabel(column, row, value);
    while (!queue.empty()) {
        const std::uint32_t at = queue.back();
        queue.pop_back();
        anyNeighbour(static_cast<int>(at / kMapSize), static_cast<int>(at % kMapSize), [&](int nc, int nr) {
            if (getLabel(nc, nr) == 0 && memberTest(nc, nr)) {
                setLabel(nc, nr, value);
                queue.push_back(static_cast<std::uint32_t>(hexIndex(nc, nr)));
            }
            return false;
        });
    }
}

bool hasNonPlayableNeighbour(int column, int row)
{
    return anyNeighbour(column, row, [](int c, int r) { return label(kNonPlayableRegion, c, r) != 0; });
}

int shoreCodeOf(int column, int row)
{
    int code = 0;
    anyNeighbour(column, row, [&](int c, int r) {
        const HexRef hex = makeHexRef(c, r);
        code = label(kLakeRegion, c, r) != 0 ? 3 : hex.hexHasDeepWater() ? 2 : hex.hexHasShallowWater() ? 1 : 0;
        return code != 0;
    });
    return code;
}

void labelUnassignedHexes()
{
    labelledColumns = std::max(labelledColumns, sideOf(mapMaxColumn));
    labelledRows = std::max(labelledRows, sideOf(mapMaxRow));
    for (int c = 0; c <= mapMaxColumn; ++c) {
        for (int r = 0; r <= mapMaxRow; ++r) {
            if (label(kSeaRegion, c, r) == 0) {
                label(kShoreCode, c, r) = static_cast<std::uint16_t>(shoreCodeOf(c, r));
            }
        }
    }
}

void labelRegions()
{
    clearRegionLabels();
    labelLayer(kNonPlayableRegion, isNonPlayable, isNonPlayable);
    labelLayer(
        kLandRegion,
        [](int c, int r) { return makeHexRef(c, r).hexAllowsLandMovement() && !inExclusionZone(c, r); },
        [](int c, int r) { return makeHexRef(c, r).hexAllowsLandMovement(); });
    labelLayer(
        kSeaRegion,
        [](int c, int r) {
            if (!isPlayableWater(c, r) || inExclusionZone(c, r)) {
                return false;
            }
            return c == 0 || c == mapMaxColumn || r == 0 || r == mapMaxRow || hasNonPlayableNeighbour(c, r);
        },
        isPlayableWater);
    labelLayer(
        kLakeRegion,
        [](int c, int r) { return isPlayableWater(c, r) && !inExclusionZone(c, r) && label(kSeaRegion, c, r) == 0; },
        isPlayableWater);
    labelUnassignedHexes();
}
