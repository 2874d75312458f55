// Region labels: seas, lakes, land areas and shore codes.
#include "model/region_labels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/hex_geometry.h"
#include "model/scenario_state.h"
#include "model/terrain_tile.h"
#include "support/scenario_builder.h"
#include "support/seeded_dice.h"

namespace {

TEST(RegionLabels, SeaTouchesTheEdgeAndLakesDoNot)
{
    zarvonne::test::ScenarioBuilder builder(19, 19);
    for (int r = 0; r <= 19; ++r) {
        builder.feature(0, r, kFeatureDeepWater);  // a sea along the left edge
    }
    builder.feature(10, 10, kFeatureShallowWater);  // a lake inside
    labelRegions();
    EXPECT_NE(regionLabels[kSeaRegion][hexIndex(0, 5)], 0);
    EXPECT_EQ(regionLabels[kLakeRegion][hexIndex(0, 5)], 0);
    EXPECT_EQ(regionLabels[kSeaRegion][hexIndex(10, 10)], 0);
    EXPECT_EQ(regionLabels[kLakeRegion][hexIndex(10, 10)], 1);
    EXPECT_EQ(regionLabels[kShoreCode][hexIndex(10, 11)], 3);
    EXPECT_EQ(regionLabels[kShoreCode][hexIndex(1, 5)], 2);
    EXPECT_EQ(regionLabels[kShoreCode][hexIndex(0, 5)], 0);
    EXPECT_EQ(regionLabels[kLandRegion][hexIndex(5, 5)], regionLabels[kLandRegion][hexIndex(15, 15)]);
}

TEST(RegionLabels, WaterBesideNonPlayableHexesIsSea)
{
    zarvonne::test::ScenarioBuilder builder(19, 19);
    builder.conditionFlags(5, 5, kHexNonPlayable).feature(5, 6, kFeatureDeepWater);
    labelRegions();
    EXPECT_EQ(regionLabels[kNonPlayableRegion][hexIndex(5, 5)], 1);
    EXPECT_NE(regionLabels[kSeaRegion][hexIndex(5, 6)], 0);
}

// The whole-map rule, written out plainly hex by hex: the oracle the fast labelling must match
// byte for byte. Each layer is seeded in column-major order, each seed that is still unlabelled
// starting the next label (16 bits wide, the last one shared), flooded through member hexes.
struct ReferenceLabels {
    std::vector<std::uint16_t> layer[kRegionLayers];

    ReferenceLabels()
    {
        for (auto& l : layer)
            l.assign(kHexCount, 0);
    }

    std::uint16_t& at(int l, int c, int r) { return layer[l][static_cast<std::size_t>(hexIndex(c, r))]; }

    template <typename Seed, typename Member>
    void labelLayer(int l, Seed seed, Member member)
    {
        int next = 1;
        for (int c = 0; c <= mapMaxColumn; ++c)
            for (int r = 0; r <= mapMaxRow; ++r) {
                if (at(l, c, r) != 0 || !seed(c, r))
                    continue;
                const auto value = static_cast<std::uint16_t>(next < 0xFFFF ? next++ : 0xFFFF);
                at(l, c, r) = value;
                std::vector<std::pair<int, int>> stack{{c, r}};
                while (!stack.empty()) {
                    const auto [sc, sr] = stack.back();
                    stack.pop_back();
                    anyNeighbour(sc, sr, [&](int nc, int nr) {
                        if (at(l, nc, nr) == 0 && member(nc, nr)) {
                            at(l, nc, nr) = value;
                            stack.emplace_back(nc, nr);
                        }
                        return false;
                    });
                }
            }
    }

    void build()
    {
        const auto nonPlayable = [](int c, int r) { return !makeHexRef(c, r).isPlayableHex(); };
        const auto excluded = [](int c, int r) { return makeHexRef(c, r).isExclusionZoneHex(); };
        const auto water = [](int c, int r) { return makeHexRef(c, r).hexHasWater(); };
        const auto land = [](int c, int r) { return makeHexRef(c, r).hexAllowsLandMovement(); };
        labelLayer(kNonPlayableRegion, nonPlayable, nonPlayable);
        labelLayer(kLandRegion, [&](int c, int r) { return land(c, r) && !excluded(c, r); }, land);
        labelLayer(
            kSeaRegion,
            [&](int c, int r) {
                if (!water(c, r) || excluded(c, r))
                    return false;
                return c == 0 || c == mapMaxColumn || r == 0 || r == mapMaxRow ||
                       anyNeighbour(c, r, [&](int nc, int nr) { return at(kNonPlayableRegion, nc, nr) != 0; });
            },
            water);
        labelLayer(
            kLakeRegion, [&](int c, int r) { return water(c, r) && !excluded(c, r) && at(kSeaRegion, c, r) == 0; },
            water);
        for (int c = 0; c <= mapMaxColumn; ++c)
            for (int r = 0; r <= mapMaxRow; ++r) {
                if (at(kSeaRegion, c, r) != 0)
                    continue;
                int code = 0;
                anyNeighbour(c, r, [&](int nc, int nr) {
                    const HexRef hex = makeHexRef(nc, nr);
                    code = at(kLakeRegion, nc, nr) != 0 ? 3 : hex.hexHasDeepWater() ? 2 : hex.hexHasShallowWater() ? 1 : 0;
                    return code != 0;
                });
                at(kShoreCode, c, r) = static_cast<std::uint16_t>(code);
            }
    }
};

// The first hex and layer where the live labels differ from the rule's, or an empty text. The
// first `columns` columns and `rows` rows are compared; the whole grid by default.
std::string firstLabelDifference(int columns = kMapSize, int rows = kMapSize)
{
    static ReferenceLabels expected;
    for (auto& l : expected.layer)
        std::fill(l.begin(), l.end(), std::uint16_t{0});
    expected.build();
    for (int l = 0; l < kRegionLayers; ++l)
        for (int c = 0; c < columns; ++c)
            for (int r = 0; r < rows; ++r) {
                const int i = hexIndex(c, r);
                const std::uint16_t want = expected.layer[l][static_cast<std::size_t>(i)];
                if (regionLabels[l][i] == want)
                    continue;
                std::string text("layer ");
                text += std::to_string(l);
                text += " at (" + std::to_string(c) + ", " + std::to_string(r) + "): ";
                text += std::to_string(regionLabels[l][i]);
                text += " instead of " + std::to_string(want);
                return text;
            }
    return {};
}

using Dice = zarvonne::test::SeededDice;

TerrainTile& hexAt(int c, int r) { return terrainGrid[hexIndex(c, r)]; }

// Land with seas at two edges, lakes, a non-playable block, exclusion zones, roads over water,
// the land blockers and forest, all in patches; content also beyond the bounds.
void randomRegionMap(Dice& dice, int maxColumn, int maxRow)
{
    zarvonne::test::ScenarioBuilder builder(maxColumn, maxRow);
    for (int c = 0; c <= std::min(maxColumn + 3, kLargestMapIndex); ++c)
        for (int r = 0; r <= std::min(maxRow + 3, kLargestMapIndex); ++r) {
            TerrainTile& hex = hexAt(c, r);
            const int roll = dice.below(100);
            if (c < 4 || r > maxRow - 3 || roll < 12)
                hex.byteAt(dice.below(3) == 0 ? kFeatureShallowWater : kFeatureDeepWater) = 0x3f;
            else if (roll < 16)
                hex.byteAt(kFeatureForest) = 0x40;
            else if (roll < 19)
                hex.byteAt(std::array{kFeatureAlpine, kFeatureFloodedMarsh, kFeatureSuperRiver, kFeatureSuezCanal}
                               [static_cast<std::size_t>(dice.below(4))]) = 0x40;
            if (dice.below(30) == 0)
                hex.turnState |= dice.below(2) == 0 ? kHexExclusionZone1 : kHexExclusionZone2;
            if (dice.below(40) == 0)
                hex.byteAt(kFeatureRoad) = 0x09;
        }
    for (int c = maxColumn / 2; c < maxColumn / 2 + 4; ++c)
        for (int r = maxRow / 3; r < maxRow / 3 + 3; ++r)
            hexAt(c, r).conditionFlags |= kHexNonPlayable;
}

// One kind of edit, made on a patch of up to seven hexes around a hex of the map.
struct RegionEdit {
    const char* name;
    void (*apply)(Dice& dice, TerrainTile& hex);
};

const RegionEdit kRegionEdits[] = {
    {"deep water", [](Dice&, TerrainTile& h) { h.byteAt(kFeatureShallowWater) = 0, h.byteAt(kFeatureDeepWater) = 0x3f; }},
    {"shallow water", [](Dice&, TerrainTile& h) { h.byteAt(kFeatureDeepWater) = 0, h.byteAt(kFeatureShallowWater) = 0x3f; }},
    {"water depth", [](Dice&, TerrainTile& h) {
         // Water stays water: the seas and lakes stand, the shores beside it change.
         if (h.has(kFeatureShallowWater) != h.has(kFeatureDeepWater))
             std::swap(h.byteAt(kFeatureShallowWater), h.byteAt(kFeatureDeepWater));
     }},
    {"dry land", [](Dice&, TerrainTile& h) { h.byteAt(kFeatureDeepWater) = 0, h.byteAt(kFeatureShallowWater) = 0; }},
    {"non-playable", [](Dice&, TerrainTile& h) { h.conditionFlags ^= kHexNonPlayable; }},
    {"exclusion zone", [](Dice& d, TerrainTile& h) { h.turnState ^= d.below(2) == 0 ? kHexExclusionZone1 : kHexExclusionZone2; }},
    {"road", [](Dice& d, TerrainTile& h) { h.byteAt(d.below(2) == 0 ? kFeatureRoad : kFeatureImprovedRoad) ^= 0x09; }},
    {"destroyed bridge", [](Dice&, TerrainTile& h) { h.byteAt(kFeatureRiver) = 0x09, h.conditionFlags ^= kHexBridgeDestroyed; }},
    {"land blocker", [](Dice& d, TerrainTile& h) {
         h.byteAt(std::array{kFeatureAlpine, kFeatureFloodedMarsh, kFeatureSuperRiver, kFeatureSuezCanal}
                      [static_cast<std::size_t>(d.below(4))]) ^= 0x40;
     }},
    {"forest", [](Dice&, TerrainTile& h) { h.byteAt(kFeatureForest) ^= 0x40; }},
    {"weather bits", [](Dice& d, TerrainTile& h) { h.ownerAndWeather = static_cast<std::uint8_t>(d.below(256)); }},
};

// The patch: the hex alone or with its neighbours; now and then on the map's edge.
void editPatch(Dice& dice, const RegionEdit& edit)
{
    int c = dice.below(mapMaxColumn + 1);
    int r = dice.below(mapMaxRow + 1);
    if (dice.below(5) == 0)
        (dice.below(2) == 0 ? c : r) = dice.below(2) == 0 ? 0 : (c == 0 ? mapMaxColumn : mapMaxRow);
    edit.apply(dice, hexAt(c, r));
    if (dice.below(2) == 0)
        anyNeighbour(c, r, [&](int nc, int nr) {
            edit.apply(dice, hexAt(nc, nr));
            return false;
        });
}

// Frozen water opens to land movement only while the weather rules apply.
void randomWeather(Dice& dice)
{
    gameOptions.option[kOptionEnvironment] = dice.below(2);
    for (ZoneWeather& zone : zoneWeather)
        zone.temperature = dice.below(8);
}

// The whole labelling, and the update after edits that builds again only what the edits reach.
struct Relabel {
    const char* name;
    void (*run)();
};
const Relabel kRelabels[] = {{"whole", labelRegions}, {"update", updateRegionLabels}};

TEST(RegionLabels, MatchTheWholeMapRuleAfterSeededEditsOfEachKind)
{
    for (const Relabel& relabel : kRelabels)
        for (const RegionEdit& edit : kRegionEdits) {
            Dice dice{static_cast<std::uint32_t>(std::string_view(edit.name).size() * 7919u)};
            randomRegionMap(dice, 59, 44);
            randomWeather(dice);
            for (int step = 0; step < 40; ++step) {
                editPatch(dice, edit);
                if (step % 10 == 9)
                    randomWeather(dice);
                relabel.run();
                // The maps lie within 64 x 64 hexes; the whole grid is compared once per kind.
                const std::string difference = step == 39 ? firstLabelDifference() : firstLabelDifference(64, 64);
                ASSERT_EQ(difference, "") << relabel.name << ", " << edit.name << ", step " << step;
            }
        }
}

TEST(RegionLabels, UpdateAfterAMixOfEditsMatchesTheWholeMapRule)
{
    // Every kind in turn on one map, so an update starts from labels that earlier updates wrote.
    Dice dice{2024};
    randomRegionMap(dice, 59, 44);
    labelRegions();
    for (int step = 0; step < 120; ++step) {
        editPatch(dice, kRegionEdits[static_cast<std::size_t>(dice.below(static_cast<int>(std::size(kRegionEdits))))]);
        if (step % 30 == 29)
            randomWeather(dice);
        updateRegionLabels();
        const std::string difference = firstLabelDifference(64, 64);
        ASSERT_EQ(difference, "") << "step " << step;
    }
}

TEST(RegionLabels, MatchTheWholeMapRuleWhenTheBoundsMove)
{
    Dice dice{99};
    randomRegionMap(dice, 59, 44);
    labelRegions();
    // Shrinking leaves content beyond the bounds; growing brings it back.
    for (const auto& [columns, rows] : {std::pair{40, 30}, std::pair{61, 46}, std::pair{19, 19}, std::pair{59, 44}}) {
        setMapBounds(columns, rows);
        editPatch(dice, kRegionEdits[0]);
        updateRegionLabels();
        const std::string difference = firstLabelDifference();
        ASSERT_EQ(difference, "") << columns << " x " << rows;
    }
}

TEST(RegionLabels, MoreRegionsThanLabelsShareTheLastLabel)
{
    // Non-playable hexes alone in every other column and row: 122,500 regions on the full map.
    zarvonne::test::ScenarioBuilder builder(kLargestMapIndex, kLargestMapIndex);
    for (int c = 0; c < kMapSize; c += 2)
        for (int r = 0; r < kMapSize; r += 2)
            hexAt(c, r).conditionFlags = kHexNonPlayable;
    labelRegions();
    EXPECT_EQ(regionLabels[kNonPlayableRegion][hexIndex(kLargestMapIndex - 1, kLargestMapIndex - 1)], 0xFFFF);
    const std::string difference = firstLabelDifference();
    EXPECT_EQ(difference, "");
}

}  // namespace
