// One hex of the map as game files store it: 48 bytes.
#pragma once

#include <cstddef>
#include <cstdint>

// Terrain features: the byte of the hex that holds each (also the terrain name index).
enum TerrainFeature : int {
    // Numbering starts at 1 because byte 0 of the record is the interdiction. Each value is a byte
    // offset, so renumbering one would make has() read a different byte.
    kFeatureArid = 1,
    kFeatureSand = 2,
    kFeatureDunes = 3,
    kFeatureBadlands = 4,
    kFeatureHills = 5,
    kFeatureMountains = 6,
    kFeatureAlpine = 7,
    kFeatureMarsh = 8,
    kFeatureFloodedMarsh = 9,
    kFeatureShallowWater = 10,
    kFeatureDeepWater = 11,
    kFeatureCropland = 12,
    kFeatureBocage = 13,
    kFeatureUrban = 14,
    kFeatureDenseUrban = 15,
    kFeatureUrbanRuin = 16,
    kFeatureDenseUrbanRuin = 17,
    kFeatureRocky = 18,
    kFeatureEscarpment = 19,
    kFeatureMajorEscarpment = 20,
    kFeatureWadi = 21,
    kFeatureRiver = 22,       // line features hold the hexside bits they run to
    kFeatureSuperRiver = 23,
    kFeatureCanal = 24,
    kFeatureSuezCanal = 25,
    kFeatureEvergreenForest = 26,
    kFeatureForest = 27,
    kFeatureLightWoods = 28,
    kFeatureJungle = 29,
    kFeatureFortified = 30,
    kFeatureRoad = 31,
    kFeatureImprovedRoad = 32,
    kFeatureRail = 33,
    kFeatureBrokenRail = 34,
};
// The byte after this one is shallowShoreCode, so a loop over features has to stop here,
// inclusive.
constexpr int kLastTerrainFeature = 34;

// Byte 38, condition flags.
constexpr std::uint8_t kHexAnchorage = 0x01;
constexpr std::uint8_t kHexAirfield = 0x02;
constexpr std::uint8_t kHexPeak = 0x04;
constexpr std::uint8_t kHexContaminated = 0x08;
constexpr std::uint8_t kHexNonPlayable = 0x10;
constexpr std::uint8_t kHexMuddy = 0x20;
constexpr std::uint8_t kHexSnowy = 0x40;
// With this bit the condition byte is full; a further flag would need another byte.
constexpr std::uint8_t kHexBridgeDestroyed = 0x80;

// Byte 39, owner and weather.
constexpr std::uint8_t kHexOwnerForce2 = 0x01;
// The weather bits share their byte with the owner in bit 0, so a weather change has to preserve
// that bit or the hex changes hands.
constexpr std::uint8_t kHexHeavyPrecipitation = 0x02;
constexpr std::uint8_t kHexLightPrecipitation = 0x04;
constexpr std::uint8_t kHexVeryCold = 0x08;
constexpr std::uint8_t kHexCold = 0x10;
constexpr std::uint8_t kHexWarm = 0x20;
constexpr std::uint8_t kHexHot = 0x40;
constexpr std::uint8_t kHexLowVisibility = 0x80;

// Byte 41, turn state.
constexpr std::uint8_t kHexCaptured = 0x01;
constexpr std::uint8_t kHexAttacked = 0x02;
constexpr std::uint8_t kHexBombarded = 0x04;
// Supply treats the two zone bits alike: either one blocks movement and gives the hex level 2.
constexpr std::uint8_t kHexExclusionZone1 = 0x08;
constexpr std::uint8_t kHexExclusionZone2 = 0x10;
constexpr std::uint8_t kHexCapturedShown = 0x20;

// Every member is a single byte, so the record has no padding and no byte order to convert; the
// order of members is the file layout.
struct TerrainTile {
    std::uint8_t interdiction;          // 0
    // The array starts at byte 1, so feature f sits at features[f - 1]: kFeatureRiver, 22, is
    // features[21]. Going through has() or byteAt() avoids the shift.
    std::uint8_t features[34];          // 1..34: feature f at byte f
    std::uint8_t shallowShoreCode;      // 35
    std::uint8_t deepShoreCode;         // 36
    std::uint8_t entrenchment;          // 37
    std::uint8_t conditionFlags;        // 38
    std::uint8_t ownerAndWeather;       // 39
    // Bits 0x10 and 0x20 are the supply net marks of force 0 and force 1; code that sets them
    // leaves the other bits alone.
    std::uint8_t sideMarks;             // 40
    std::uint8_t turnState;             // 41
    // Two bits per level, one for each force: 0x09 means level 1 for force 0 and level 2 for force
    // 1.
    std::uint8_t supplyLevels;          // 42
    std::uint8_t borderSides;           // 43
    std::uint8_t objectiveValue;        // 44
    std::uint8_t extraDistance;         // 45
    std::uint8_t workMark;              // 46
    std::uint8_t roundsUsedTenths;      // 47

    // The byte at an offset 0..47 of the record, as the file and the feature index name it.
    std::uint8_t& byteAt(int offset) { return reinterpret_cast<std::uint8_t*>(this)[offset]; }
    // The offset is not checked, so the caller keeps it within 0..47. This const overload is the
    // one has() uses.
    std::uint8_t byteAt(int offset) const { return reinterpret_cast<const std::uint8_t*>(this)[offset]; }
    // A feature byte 1..34 is present when non-zero.
    bool has(int feature) const { return byteAt(feature) != 0; }
};

// These checks stop the build when a member is added, resized or moved, which would otherwise
// shift the bytes read from game files.
static_assert(sizeof(TerrainTile) == 48);
static_assert(offsetof(TerrainTile, features) == 1);
static_assert(offsetof(TerrainTile, shallowShoreCode) == 35);
static_assert(offsetof(TerrainTile, entrenchment) == 37);
static_assert(offsetof(TerrainTile, conditionFlags) == 38);
static_assert(offsetof(TerrainTile, ownerAndWeather) == 39);
static_assert(offsetof(TerrainTile, sideMarks) == 40);
static_assert(offsetof(TerrainTile, turnState) == 41);
static_assert(offsetof(TerrainTile, supplyLevels) == 42);
static_assert(offsetof(TerrainTile, borderSides) == 43);
static_assert(offsetof(TerrainTile, objectiveValue) == 44);
static_assert(offsetof(TerrainTile, extraDistance) == 45);
static_assert(offsetof(TerrainTile, workMark) == 46);
static_assert(offsetof(TerrainTile, roundsUsedTenths) == 47);
