// Tests of the weather: zones and fronts, each hex's weather, mud and snow, and the queries.
#include "engine/weather.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "model/hex_map.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"

namespace {

using zarvonne::test::ScenarioBuilder;

// Sets the global weather state by hand, runs one step of the weather code and compares the
// globals it leaves with worked values. Each test first makes a ScenarioBuilder for the map and
// starting state, and changes settings only after that. Zone setup fills the zone tables from
// scenarioEnvironment, the hex update turns zones into bits of ownerAndWeather and conditionFlags,
// and the queries read those bits. Random draws come from rndState, so a seed repeats a result,
// and one test replays the draws with a second implementation.
void weatherOn()
{
    gameOptions.option[kOptionEnvironment] = 1;
}

// Takes two bytes per hex, column by column, so that two runs can be compared with a single vector
// equality. The first byte also holds the owner, so a change of owner shows up as well.
std::vector<std::uint8_t> weatherBytes()
{
    std::vector<std::uint8_t> bytes;
    for (int column = 0; column <= mapMaxColumn; ++column)
        for (int row = 0; row <= mapMaxRow; ++row) {
            bytes.push_back(terrainGrid[hexIndex(column, row)].ownerAndWeather);
            bytes.push_back(terrainGrid[hexIndex(column, row)].conditionFlags);
        }
    return bytes;
}

TEST(WeatherZones, BandsFromTheMapHeightAndScale)
{
    // The height in km is rows times km per hex, and scale 4 means 20 km. The division drops its
    // remainder: 2000 km gives 2300 / 600 = 3 zones and 400 km gives 700 / 600 = 1. A boundary is
    // the first row of the next zone, and 999 lies below the map, so that zone is never reached.
    struct Case {
        int rows;
        int scale;
        int climate;
        int boundary1;
        int boundary2;
    };
    const Case cases[] = {
        {60, 4, 0, 31, 999},    // 1200 km: (1200 + 300) / 600 = 2 zones
        {100, 4, 0, 34, 68},    // 2000 km: three zones
        {20, 4, 0, 999, 999},   // 400 km: one zone
        {100, 4, 2, 999, 999},  // the equatorial area has one zone only
        {100, 9, 0, 999, 999},  // 100 km at 1 km per hex
    };
    for (const Case& c : cases) {
        // The builder takes the highest column and row, not the counts, hence rows - 1.
        ScenarioBuilder builder(19, c.rows - 1);
        scenarioEnvironment.scale = c.scale;
        scenarioEnvironment.zone = c.climate;
        setupWeatherZones();
        EXPECT_EQ(scenarioEnvironment.boundary1, c.boundary1) << c.rows;
        EXPECT_EQ(scenarioEnvironment.boundary2, c.boundary2) << c.rows;
    }
}

TEST(WeatherZones, NorthernZonesWarmTowardTheSouthOthersCool)
{
    ScenarioBuilder builder(19, 99);
    // Starting at 6, the northern area would run 6, 7, 8 and is held at 7, while the other area
    // runs 6, 5, 4. The start value is chosen so that both the step and the upper limit show.
    scenarioEnvironment.temperature = 6;
    scenarioEnvironment.zone = 0;
    setupWeatherZones();
    EXPECT_EQ(zoneWeather[0].temperature, 6);
    EXPECT_EQ(zoneWeather[1].temperature, 7);
    EXPECT_EQ(zoneWeather[2].temperature, 7);  // held at 7
    // The second setup runs on the same state, so it must overwrite the zone temperatures left by
    // the first.
    scenarioEnvironment.zone = 1;
    setupWeatherZones();
    EXPECT_EQ(zoneWeather[1].temperature, 5);
    EXPECT_EQ(zoneWeather[2].temperature, 4);
    EXPECT_EQ(zoneWeather[0].visibility, 0);
    EXPECT_EQ(zoneWeather[2].precipitation, scenarioEnvironment.precipitation);
}

TEST(WeatherZones, RowsBlurByUpToThreeInPlay)
{
    ScenarioBuilder builder(39, 59);
    scenarioEnvironment.boundary1 = 31;
    // The editor uses the boundary exactly: row 30 is the last of zone 0 and row 31 the first of
    // zone 1.
    programState = kStateMapEditor;
    EXPECT_EQ(zoneOfRow(0, 30), 0);
    EXPECT_EQ(zoneOfRow(0, 31), 1);
    programState = kStatePlay;
    // A shift of at most three rows cannot carry row 27 past 30 or row 34 below 31, so those two
    // are fixed in every column. Row 30 can fall on either side, and over 40 columns both zones
    // must turn up, which proves that the blur really happens.
    bool sawZone0 = false;
    bool sawZone1 = false;
    for (int column = 0; column <= 39; ++column) {
        EXPECT_EQ(zoneOfRow(column, 27), 0);
        EXPECT_EQ(zoneOfRow(column, 34), 1);
        (zoneOfRow(column, 30) == 0 ? sawZone0 : sawZone1) = true;
    }
    EXPECT_TRUE(sawZone0);
    EXPECT_TRUE(sawZone1);
}

TEST(HexWeatherLevel, WaterCoastAndMountains)
{
    // Expected levels run from 0 to 7. In these cases shallow water is one level warmer than its
    // zone, mountains are one level cooler but not below 0, and hills change nothing.
    struct Case {
        int feature;
        int zoneTemperature;
        int level;
    };
    const Case cases[] = {
        {kFeatureDeepWater, 7, 6},    // hot sea cools to warm
        {kFeatureDeepWater, 0, 3},    // frozen sea stays at least cold
        {kFeatureDeepWater, 5, 5},
        {kFeatureShallowWater, 0, 1},
        {kFeatureShallowWater, 4, 5},
        {kFeatureMountains, 0, 0},
        {kFeatureMountains, 5, 4},
        {kFeatureHills, 5, 5},
    };
    for (const Case& c : cases) {
        ScenarioBuilder builder;
        zoneWeather[0].temperature = c.zoneTemperature;
        builder.feature(5, 5, c.feature);
        EXPECT_EQ(hexWeatherLevel(5, 5), c.level) << c.feature << " at " << c.zoneTemperature;
    }
    // Land beside deep water is coastal and takes the sea's milder weather.
    ScenarioBuilder builder;
    zoneWeather[0].temperature = 7;
    // Hex (5, 6) touches (5, 5), while (9, 9) is too far away to be coastal and keeps the zone's
    // 7.
    builder.feature(5, 6, kFeatureDeepWater);
    EXPECT_EQ(hexWeatherLevel(5, 5), 6);
    EXPECT_EQ(hexWeatherLevel(9, 9), 7);
}

TEST(HexWeather, TemperatureBitsAndTheOwnerSurvive)
{
    // Levels and bits are parallel arrays. Levels up to 2 are very cold, 3 and 4 cold, 6 warm and
    // 7 hot; level 5 sets no bit at all, so its case proves that stale temperature bits are
    // absent.
    const int levels[] = {0, 2, 3, 4, 5, 6, 7};
    const std::uint8_t bits[] = {kHexVeryCold, kHexVeryCold, kHexCold, kHexCold, 0, kHexWarm, kHexHot};
    for (int i = 0; i < 7; ++i) {
        ScenarioBuilder builder;
        weatherOn();
        zoneWeather[0].temperature = levels[i];
        builder.owner(3, 3, 1);
        updateHexWeather();
        const std::uint8_t weather = terrainGrid[hexIndex(3, 3)].ownerAndWeather;
        EXPECT_EQ(weather & (kHexVeryCold | kHexCold | kHexWarm | kHexHot), bits[i]) << levels[i];
        // Owner and weather share one byte, so the update must replace only the weather bits.
        // Force index 1 is the one shown by kHexOwnerForce2.
        EXPECT_EQ(weather & kHexOwnerForce2, kHexOwnerForce2);
    }
}

TEST(HexWeather, SameSeedSameWeatherAndNonPlayableHexesUntouched)
{
    // The first run is kept and the second must match it byte for byte, with map, seed and
    // settings built anew each time.
    std::vector<std::uint8_t> first;
    for (int run = 0; run < 2; ++run) {
        ScenarioBuilder builder(15, 15);
        weatherOn();
        builder.seed(4242).feature(2, 2, kFeatureArid).conditionFlags(7, 7, kHexNonPlayable);
        // Every bit but the lowest is set, so clearing any weather bit of this hex would show.
        terrainGrid[hexIndex(7, 7)].ownerAndWeather = 0xFE;
        // The order is precipitation, temperature, visibility. These values give the widest draw
        // for precipitation and the best chance of wet ground, so the two runs have much to differ
        // in.
        zoneWeather[0] = {0, 5, 2};
        scenarioCalendar.currentTurn = 3;
        runTurnStartWeather();
        EXPECT_EQ(terrainGrid[hexIndex(7, 7)].ownerAndWeather, 0xFE);
        if (run == 0)
            first = weatherBytes();
        else
            EXPECT_EQ(weatherBytes(), first);
    }
}

TEST(HexWeather, MudAndSnowWithoutTheNewRulesDoNotPersist)
{
    ScenarioBuilder builder;
    weatherOn();
    // Sand never takes mud or snow from the weather: only the clearing of step 2 shows.
    builder.feature(4, 4, kFeatureSand).conditionFlags(4, 4, kHexMuddy | kHexSnowy);
    // The option for the new rules is not touched here, so the result rests on the builder leaving
    // it off. With it on, mud could outlast the update, as the next test shows.
    updateHexWeather();
    EXPECT_EQ(terrainGrid[hexIndex(4, 4)].conditionFlags & (kHexMuddy | kHexSnowy), 0);
}

TEST(HexWeather, NewRulesKeepMudAtColdAndFreezeItBelow)
{
    // The border lies between levels 2 and 3: snow stays at 2 and turns to mud at 3, while mud
    // stays at 3 and vanishes at 1.
    struct Case {
        int zoneTemperature;
        std::uint8_t before;
        std::uint8_t after;
    };
    const Case cases[] = {
        {3, kHexMuddy, kHexMuddy},  // cold: mud stays
        {1, kHexMuddy, 0},          // frozen ground: the mud is gone
        {2, kHexSnowy, kHexSnowy},  // snow lasts while frozen
        {3, kHexSnowy, kHexMuddy},  // and thaws into mud above
    };
    for (const Case& c : cases) {
        ScenarioBuilder builder;
        weatherOn();
        gameOptions.option[kOptionNewMudAndSnowRules] = 1;
        zoneWeather[0].temperature = c.zoneTemperature;
        // Sand gets no new mud or snow from the weather, so whatever is found afterwards comes
        // from the earlier flag and not from a draw.
        builder.feature(4, 4, kFeatureSand).conditionFlags(4, 4, c.before);
        updateHexWeather();
        EXPECT_EQ(terrainGrid[hexIndex(4, 4)].conditionFlags & (kHexMuddy | kHexSnowy), c.after)
            << c.zoneTemperature << " " << int(c.before);
    }
}

// The weather of two open hexes, (0, 0) and (1, 0), drawn the documented way from one state:
// per hex its temperature bits, c = rnd(0, visibility), the western neighbour's precipitation
// (heavy counts, light counts on rnd(1, 100) < 51), d = rnd(1, 200) / (N + 1) against the
// thresholds of c, wet ground by rnd(1, 100) against the zone's precipitation, and mud or snow on
// wet ground when rnd(1, 3) is 1. No fronts, storms, arid or special terrain.
struct ExpectedHex {
    // The whole ownerAndWeather byte, which works because the hexes compared belong to force 0 and
    // have no owner bit. The flags hold only mud and snow.
    std::uint8_t weather;
    std::uint8_t flags;
};

// The state is passed by value, so the draws advance a local copy and leave rndState alone. The
// number and order of draws must match the engine exactly, since one draw too many shifts all that
// follow, including those of the second hex.
std::array<ExpectedHex, 2> expectedOpenHexWeather(std::uint32_t state, const ZoneWeather& zone)
{
    // The first two tables are indexed by c and hold rolls out of 200: at c = 0, rolls up to 10
    // are heavy and 11 to 20 light, 5 percent each. The third is indexed by the zone's
    // precipitation, where below 51 means 50 chances in 100.
    static constexpr int kHeavyUpTo[3] = {10, 20, 30};
    static constexpr int kLightUpTo[3] = {20, 70, 90};
    static constexpr int kWetBelow[4] = {51, 34, 26, 11};
    std::array<ExpectedHex, 2> out{};
    for (int column = 0; column < 2; ++column) {
        ExpectedHex& hex = out[static_cast<std::size_t>(column)];
        const int level = zone.temperature;
        hex.weather = level <= 2 ? kHexVeryCold : level <= 4 ? kHexCold : level == 6 ? kHexWarm : level == 7 ? kHexHot : 0;
        const int c = rndFrom(state, 0, zone.visibility);
        int wetNeighbours = 0;
        // Only the second hex has a western neighbour, and it reads the finished result of the
        // first, so the columns must be worked in this order.
        if (column == 1) {
            const std::uint8_t west = out[0].weather;
            // Heavy precipitation counts without a draw; the roll is taken only for light, which
            // is why the two tests cannot be merged.
            if ((west & kHexHeavyPrecipitation) != 0)
                ++wetNeighbours;
            else if ((west & kHexLightPrecipitation) != 0 && rndFrom(state, 1, 100) < 51)
                ++wetNeighbours;
        }
        // One wet neighbour halves the roll, which makes precipitation likelier. At c = 0 a roll
        // of 41 is dry alone, but beside a counted neighbour it becomes 20 and gives light
        // precipitation.
        const int d = rndFrom(state, 1, 200) / (wetNeighbours + 1);
        if (d <= kHeavyUpTo[c])
            hex.weather |= kHexHeavyPrecipitation;
        else if (d <= kLightUpTo[c])
            hex.weather |= kHexLightPrecipitation;
        const bool precipitation = (hex.weather & (kHexHeavyPrecipitation | kHexLightPrecipitation)) != 0;
        // kHexLowVisibility is the bit for wet ground. Precipitation 4 is ruled out before the
        // draw, so it uses no random number and does not index past the four thresholds.
        if (precipitation && zone.precipitation != 4 && rndFrom(state, 1, 100) < kWetBelow[zone.precipitation])
            hex.weather |= kHexLowVisibility;
        const bool frozen = level <= 2;
        // The roll is taken only on wet ground, and a 1 in 3 result gives snow up to level 2 and
        // mud above.
        if ((hex.weather & kHexLowVisibility) != 0 && rndFrom(state, 1, 3) == 1)
            hex.flags = frozen ? kHexSnowy : precipitation ? kHexMuddy : 0;
    }
    return out;
}

TEST(HexWeather, EachHexDrawsItsPrecipitationWetGroundAndMudInTheDocumentedOrder)
{
    // Two columns and one row: the smallest map on which a hex has a western neighbour.
    ScenarioBuilder builder(1, 0);
    weatherOn();
    gameOptions.option[kOptionNewMudAndSnowRules] = 0;
    stormPending = 0;
    struct Case {
        int precipitation, temperature, visibility;
    };
    const Case cases[] = {{0, 5, 0}, {0, 5, 2}, {1, 3, 1}, {2, 7, 2}, {3, 6, 1}, {0, 1, 2}, {1, 0, 0}, {4, 5, 2}};
    for (const Case& c : cases) {
        const ZoneWeather zone{c.precipitation, c.temperature, c.visibility};
        // All zones get the same weather, so it does not matter which zone a blurred row falls in.
        for (int z = 0; z < 3; ++z) {
            zoneWeather[z] = zone;
            zoneWindBefore[z] = {8, 1};  // steady: no front line
        }
        std::array<int, 4> seen{};  // none, light, heavy, wet
        for (std::uint32_t seed = 1; seed <= 2000; ++seed) {
            for (int column = 0; column < 2; ++column) {
                // One builder serves all seeds, so the bytes are cleared before each update to
                // keep one seed's weather from reaching the next.
                terrainGrid[hexIndex(column, 0)].ownerAndWeather = 0;
                terrainGrid[hexIndex(column, 0)].conditionFlags = 0;
            }
            rndState = seed;
            updateHexWeather();
            const std::array<ExpectedHex, 2> expected = expectedOpenHexWeather(seed, zone);
            for (int column = 0; column < 2; ++column) {
                const TerrainTile& tile = terrainGrid[hexIndex(column, 0)];
                const ExpectedHex& e = expected[static_cast<std::size_t>(column)];
                // A fatal check, because after one draw goes out of step thousands of later
                // comparisons could fail and bury the first.
                ASSERT_EQ(tile.ownerAndWeather, e.weather)
                    << "hex " << column << " seed " << seed << " zone " << c.precipitation << "/" << c.temperature
                    << "/" << c.visibility;
                ASSERT_EQ(tile.conditionFlags & (kHexMuddy | kHexSnowy), e.flags) << "hex " << column << " seed " << seed;
                // The index is 2 for heavy, otherwise 1 or 0 from the light test; wet ground is
                // counted apart in slot 3 because it comes on top of precipitation.
                ++seen[(e.weather & kHexHeavyPrecipitation) != 0 ? 2 : (e.weather & kHexLightPrecipitation) != 0];
                seen[3] += (e.weather & kHexLowVisibility) != 0;
            }
        }
        // Every outcome of the draws is met, so each threshold is tried.
        EXPECT_GT(seen[0], 0);
        EXPECT_GT(seen[1], 0);
        EXPECT_GT(seen[2], 0);
        // Works both ways: wet ground must occur at precipitation 0 to 3 and must never occur at
        // 4.
        EXPECT_EQ(seen[3] > 0, c.precipitation != 4);
    }
}

TEST(ZoneWeather, AStormOvercastsEveryZoneAndIsSpent)
{
    ScenarioBuilder builder(19, 59);
    // Starting at 3 makes the limit of 2 checked below a real change caused by the storm.
    scenarioEnvironment.precipitation = 3;
    setupWeatherZones();
    scenarioCalendar.currentTurn = 4;
    stormPending = 1;
    builder.seed(77);
    changeZoneWeather();
    for (int zone = 0; zone <= lastWeatherZone(); ++zone) {
        EXPECT_EQ(zoneWeather[zone].visibility, 2) << zone;
        EXPECT_LE(zoneWeather[zone].precipitation, 2) << zone;
    }
    // The pending storm is checked as spent only after the whole turn start has run, not after the
    // zone change alone.
    runTurnStartWeather();
    EXPECT_EQ(stormPending, 0);
}

TEST(ZoneWeather, AWarmFrontWarmsItsZoneAndMovesNorth)
{
    ScenarioBuilder builder(19, 59);
    setupWeatherZones();  // two zones, northern area
    // Fatal, because the indices below rely on zone 1 being the last and southernmost zone, where
    // the warm front enters.
    ASSERT_EQ(lastWeatherZone(), 1);
    warmFront();
    EXPECT_EQ(zoneWind[1].deltaT, 2);
    EXPECT_EQ(zoneWind[1].direction, 0);
    const int before = zoneWeather[1].temperature;
    scenarioCalendar.currentTurn = 2;
    changeZoneWeather();
    // A deltaT of 2 warms by one level and 1 is steady. The front then passes to zone 0, zone 1
    // returns to direction 8 and deltaT 1, and zoneWindBefore keeps the wind that was there.
    EXPECT_EQ(zoneWeather[1].temperature, before + 1);
    EXPECT_EQ(zoneWind[0].direction, 0);
    EXPECT_EQ(zoneWind[0].deltaT, 2);
    EXPECT_EQ(zoneWind[1].direction, 8);
    EXPECT_EQ(zoneWind[1].deltaT, 1);
    EXPECT_EQ(zoneWindBefore[1].deltaT, 2);
    coolFront();
    EXPECT_EQ(zoneWind[0].deltaT, 0);  // the warm front ended, a cold one comes from the north
    EXPECT_EQ(zoneWind[0].direction, 4);
}

TEST(WeatherQueries, WeatherCodesOfWetGround)
{
    struct Case {
        std::uint8_t bits;
        int code;
    };
    // A code needs both wet ground and falling precipitation: 1 for light, 2 for heavy, plus 2
    // when very cold, so heavy on very cold ground gives 2 + 2 = 4.
    const Case cases[] = {
        {kHexHeavyPrecipitation, 0},
        {kHexLowVisibility, 0},
        {kHexLowVisibility | kHexLightPrecipitation, 1},
        {kHexLowVisibility | kHexHeavyPrecipitation, 2},
        {kHexLowVisibility | kHexLightPrecipitation | kHexVeryCold, 3},
        {kHexLowVisibility | kHexHeavyPrecipitation | kHexVeryCold, 4},
    };
    for (const Case& c : cases) {
        ScenarioBuilder builder;
        weatherOn();
        terrainGrid[hexIndex(2, 2)].ownerAndWeather = c.bits;
        EXPECT_EQ(hexWeatherCode(2, 2), c.code) << int(c.bits);
        gameOptions.option[kOptionEnvironment] = 0;
        EXPECT_EQ(hexWeatherCode(2, 2), 0);
    }
    EXPECT_EQ(hexWeatherCode(-1, 3), 0);
}

TEST(WeatherQueries, CongestionThresholdByScale)
{
    // Scale numbers are not in order of hex size: 9 is 1 km and 4 is 20 km. The last threshold,
    // 65580, does not fit in 16 bits.
    const int scales[] = {7, 8, 9, 0, 4, 11};
    const int thresholds[] = {15, 25, 40, 62, 850, 65580};
    for (int i = 0; i < 6; ++i) {
        ScenarioBuilder builder;
        scenarioEnvironment.scale = scales[i];
        EXPECT_EQ(vehicleCongestionThreshold(), thresholds[i]) << scales[i];
    }
}

TEST(WeatherQueries, SpottingRangeByHexWeatherAndLight)
{
    struct Case {
        int scale;
        bool peak;
        bool deep;
        int precipitation;  // 0, 1, 2
        bool night;
        bool landSpotting;
        int range;
    };
    // At 1 km a peak's 40 hexes are capped at 16 and precipitation then halves that to 8; halving
    // first would leave 20 and still give 16.
    const Case cases[] = {
        {4, true, false, 0, false, true, 2},     // 40 / 20 km
        {4, true, false, 1, false, true, 1},
        {4, true, false, 2, false, true, 1},
        {9, true, false, 0, false, true, 16},    // capped
        {9, true, false, 1, false, true, 8},
        {4, true, false, 0, true, true, 1},      // no view from the heights at night
        {4, false, true, 0, false, true, 1},     // land spotting is blind over deep water
        {1, false, true, 0, false, false, 6},    // 25 / 5 + 1
        {1, false, true, 1, false, false, 3},    // 12 / 5 + 1
        {1, false, true, 0, true, false, 3},     // 10 / 5 + 1
        {9, false, true, 0, false, false, 20},   // capped
        {4, false, false, 0, false, true, 1},
    };
    for (const Case& c : cases) {
        ScenarioBuilder builder;
        weatherOn();
        scenarioEnvironment.scale = c.scale;
        // With a turn length of 0 the start hour alone decides the light: hour 0 is night and hour
        // 6 day.
        scenarioCalendar.turnLength = 0;
        scenarioCalendar.startHour = c.night ? 0 : 6;
        if (c.peak)
            builder.conditionFlags(4, 4, kHexPeak);
        if (c.deep)
            builder.feature(4, 4, kFeatureDeepWater);
        if (c.precipitation > 0)
            terrainGrid[hexIndex(4, 4)].ownerAndWeather |=
                c.precipitation == 2 ? kHexHeavyPrecipitation : kHexLightPrecipitation;
        EXPECT_EQ(weatherSpottingRange(nullUnit, 4, 4, c.landSpotting, !c.landSpotting), c.range)
            << c.scale << " peak " << c.peak << " deep " << c.deep << " p " << c.precipitation;
    }
    ScenarioBuilder builder;
    advancedRulesOff = 1;
    builder.conditionFlags(4, 4, kHexPeak);
    EXPECT_EQ(weatherSpottingRange(nullUnit, 4, 4, true, false), 1);
}

TEST(WeatherQueries, MudFromBombardmentNeedsWetUnfrozenLandAndDrawsOnlyThen)
{
    ScenarioBuilder builder;
    weatherOn();
    scenarioEnvironment.scale = 9;  // 1 km per hex
    builder.seed(5);
    EXPECT_FALSE(bombardmentMud(3, 3, 100000));  // dry ground
    // An unchanged state proves that no random number was drawn; a needless draw would alter every
    // later result of the same seed.
    EXPECT_EQ(rndState, 5u);
    terrainGrid[hexIndex(3, 3)].ownerAndWeather = kHexLowVisibility;
    EXPECT_TRUE(bombardmentMud(3, 3, 100000));    // 100000 / (20 x 1 x 1) beats every roll
    EXPECT_NE(terrainGrid[hexIndex(3, 3)].conditionFlags & kHexMuddy, 0);
    EXPECT_FALSE(bombardmentMud(3, 3, 100000));   // mud already
    terrainGrid[hexIndex(4, 4)].ownerAndWeather = kHexLowVisibility | kHexVeryCold;
    const std::uint32_t before = rndState;
    EXPECT_FALSE(bombardmentMud(4, 4, 100000));
    EXPECT_EQ(rndState, before);
}

TEST(WeatherDefaults, DefaultEnvironment)
{
    ScenarioBuilder builder(19, 19);
    defaultEnvironment();
    EXPECT_EQ(scenarioEnvironment.scale, 4);
    EXPECT_EQ(scenarioEnvironment.precipitation, 1);
    EXPECT_EQ(scenarioEnvironment.temperature, 5);
    // Twenty rows at 20 km make 400 km, which is a single zone, so the first boundary lies off the
    // map.
    EXPECT_EQ(scenarioEnvironment.boundary1, 999);
    for (const ZoneWind& wind : zoneWind) {
        EXPECT_EQ(wind.direction, 8);
        EXPECT_EQ(wind.deltaT, 1);
    }
}

}  // namespace
