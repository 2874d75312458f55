// Tests of the kept terrain prices: what they are checked against, and which keys give way.
#include "engine/terrain_price_table.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "model/hex_map.h"
#include "model/terrain_tile.h"

namespace {

TerrainTile plainTile()
{
    TerrainTile tile{};
    tile.features[kFeatureForest - 1] = 1;
    return tile;
}

// Each byte a terrain price reads changes the signature; the bytes of the moment (units' marks,
// spotting, supply, entrenchment, battles) do not.
TEST(TerrainSignature, FollowsTheBytesAPriceReads)
{
    struct Case {
        const char* what;
        int offset;
        std::uint8_t value;
        bool changes;
    };
    const Case cases[] = {
        {"a feature appears", kFeatureHills, 1, true},
        {"a road appears", kFeatureRoad, 0x09, true},
        {"a feature's side bits move", kFeatureForest, 2, false},
        {"mud", 38, kHexMuddy, true},
        {"a blown bridge", 38, kHexBridgeDestroyed, true},
        {"cold", 39, kHexCold, true},
        {"precipitation", 39, kHexHeavyPrecipitation, false},
        {"the owner", 39, kHexOwnerForce2, false},
        {"interdiction", 0, 5, false},
        {"entrenchment", 37, 3, false},
        {"spotting", 40, 0x05, false},
        {"the turn's marks", 41, kHexAttacked, false},
        {"supply", 42, 7, false},
        {"battle rounds", 47, 12, false},
    };
    const TerrainTile before = plainTile();
    for (const Case& c : cases) {
        TerrainTile after = before;
        after.byteAt(c.offset) = c.value;
        EXPECT_EQ(terrainSignature(after) != terrainSignature(before), c.changes) << c.what;
    }
}

// A feature counts by whether its byte is set, whatever its side bits, next to any other byte.
TEST(TerrainSignature, EveryFeatureByteCountsWhenSetWhateverItsValue)
{
    for (const std::uint8_t others : {std::uint8_t{0}, std::uint8_t{0xFF}}) {
        for (int feature = 1; feature <= kLastTerrainFeature; ++feature) {
            TerrainTile blank{};
            for (int other = 1; other <= kLastTerrainFeature; ++other)
                blank.byteAt(other) = other == feature ? 0 : others;
            TerrainTile one = blank;
            one.byteAt(feature) = 1;
            EXPECT_NE(terrainSignature(one), terrainSignature(blank)) << feature;
            for (const std::uint8_t value : {std::uint8_t{0x7F}, std::uint8_t{0x80}, std::uint8_t{0xFF}}) {
                TerrainTile other = blank;
                other.byteAt(feature) = value;
                EXPECT_EQ(terrainSignature(other), terrainSignature(one)) << feature << " = " << int{value};
            }
        }
    }
}

TEST(TerrainPriceTable, KeepsPerKeyHexAndVariantUnderOneSignature)
{
    TerrainPriceTable table;
    table.holdFor(1);
    const std::uint64_t sig = terrainSignature(plainTile());
    table.keep(7, 1234, 2, sig, {4, 30});
    EXPECT_EQ(table.find(7, 1234, 2, sig).cost, 30);
    EXPECT_EQ(table.find(7, 1234, 2, sig).kind, 4);
    EXPECT_EQ(table.find(7, 1234, 3, sig).kind, 0) << "another variant";
    EXPECT_EQ(table.find(7, 1235, 2, sig).kind, 0) << "another hex";
    EXPECT_EQ(table.find(8, 1234, 2, sig).kind, 0) << "another key";
    EXPECT_EQ(table.find(7, 1234, 2, sig + 1).kind, 0) << "the hex changed";

    // A price kept under a new signature drops the hex's other variants.
    table.keep(7, 1234, 3, sig + 1, {2, 5});
    EXPECT_EQ(table.find(7, 1234, 3, sig + 1).cost, 5);
    EXPECT_EQ(table.find(7, 1234, 2, sig + 1).kind, 0);
    EXPECT_EQ(table.find(7, 1234, 2, sig).kind, 0);

    // Other road costs or weather rules: nothing kept serves.
    table.holdFor(2);
    EXPECT_EQ(table.find(7, 1234, 3, sig + 1).kind, 0);

    // Indexes and variants off the table are refused.
    table.keep(7, -1, 0, sig, {2, 5});
    table.keep(7, kHexCount, 0, sig, {2, 5});
    table.keep(7, 0, TerrainPriceTable::kVariants, sig, {2, 5});
    EXPECT_EQ(table.find(7, -1, 0, sig).kind, 0);
    EXPECT_EQ(table.find(7, kHexCount, 0, sig).kind, 0);
    EXPECT_EQ(table.find(7, 0, TerrainPriceTable::kVariants, sig).kind, 0);
}

// One key more than the table holds: the least recently used gives way, not one just asked, and
// the new key reads none of the prices the old one kept in the memory it takes over.
TEST(TerrainPriceTable, TheLeastRecentlyUsedKeyGivesWay)
{
    const std::int32_t savedColumns = mapMaxColumn;
    for (const int columns : {100, 700}) {
        mapMaxColumn = columns - 1;
        TerrainPriceTable table;
        table.holdFor(1);
        const auto keys = static_cast<std::uint32_t>(TerrainPriceTable::keyLimit());
        for (std::uint32_t key = 0; key < keys; ++key) {
            table.keep(key, 10, 0, 99, {2, static_cast<std::int16_t>(key + 1)});
            if (key == 1)
                table.keep(1, 20, 0, 99, {2, 77});
        }
        table.keep(0, 10, 1, 99, {2, 1});  // key 0 is now the most recent; key 1 the oldest
        table.keep(keys, 10, 0, 99, {2, 100});
        EXPECT_EQ(table.find(keys, 10, 0, 99).cost, 100) << columns;
        EXPECT_EQ(table.find(keys, 20, 0, 99).kind, 0) << columns;
        EXPECT_EQ(table.find(1, 10, 0, 99).kind, 0) << columns;
        EXPECT_EQ(table.find(1, 20, 0, 99).kind, 0) << columns;
        for (std::uint32_t key : {0u, keys - 1}) {
            EXPECT_EQ(table.find(key, 10, 0, 99).cost, static_cast<std::int16_t>(key + 1)) << columns << ' ' << key;
        }
        table.clear();
        EXPECT_EQ(table.bytes(), 0u);
    }
    mapMaxColumn = savedColumns;
}

// The keys kept at once follow the map's width, so that a 700-column map stays within the budget.
TEST(TerrainPriceTable, KeysKeptFollowTheMapWidth)
{
    const std::int32_t savedColumns = mapMaxColumn;
    const struct {
        int columns;
        int keys;
    } cases[] = {{1, TerrainPriceTable::kKeys}, {100, TerrainPriceTable::kKeys}, {150, 14}, {700, 3}};
    for (const auto& c : cases) {
        mapMaxColumn = c.columns - 1;
        EXPECT_EQ(TerrainPriceTable::keyLimit(), c.keys) << c.columns;
        TerrainPriceTable table;
        table.holdFor(1);
        for (int key = 0; key < TerrainPriceTable::kKeys; ++key)
            table.keep(static_cast<std::uint32_t>(key), 10, 0, 99, {2, 5});
        EXPECT_LE(table.bytes(), TerrainPriceTable::kMemoryBudget) << c.columns;
    }
    mapMaxColumn = savedColumns;
}

}  // namespace
