// Weather: the three weather zones with their fronts, each hex's weather for the turn, mud and
// snow, and the weather queries of spotting, fire and movement.
#include "engine/weather.h"

#include <algorithm>
#include <cstdlib>

#include "engine/movement_costs.h"
#include "engine/spotting.h"
#include "model/calendar_dates.h"
#include "model/hex_map.h"
#include "model/map_scale.h"
#include "model/name_tables.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"

// Weather runs in two layers: zone values change first, then each playable hex draws its own
// weather from its zone and stores it as bits in the terrain grid. runTurnStartWeather fixes that
// order and clears the pending storm last, because both layers read it. A hex's rain depends on
// the hexes west of it, so the map must be walked by rising column. The later queries for
// spotting, weather codes and mud read the stored bits and do not redraw them.
std::uint8_t stormPending = 0;

namespace {

// Stands for a zone start beyond the map. zoneExists then reports the zone as absent, which holds
// while mapMaxRow stays below 999.
constexpr int kNoBoundary = 999;

// Zone 3 gives the no-boundary value too, so zoneOfRow can take the end of zone 2 as the next
// start minus one.
int zoneStart(int zone)
{
    switch (zone) {
    case 0: return 0;
    case 1: return scenarioEnvironment.boundary1;
    case 2: return scenarioEnvironment.boundary2;
    default: return kNoBoundary;
    }
}

bool zoneExists(int zone)
{
    return zone >= 0 && zone <= 2 && zoneStart(zone) <= mapMaxRow;
}

// Unlike plain %, gives 0..by-1 for a negative value as well; by must be positive.
int mod(int value, int by)
{
    const int r = value % by;
    return r < 0 ? r + by : r;
}

// Does no bounds check: callers test isOnMap first or loop within the map limits.
TerrainTile& tileAt(int column, int row)
{
    return terrainGrid[hexIndex(column, row)];
}

// Mud dries by this many in 100,000 per week at temperature levels 4 to 7.
constexpr int kMudDryingRate[8] = {0, 0, 0, 0, 10000, 33333, 66667, 100000};
// Turn-length factors (f, g) of the drying: the rate is per week, divided by the turns of a week
// (f) for short turns and multiplied by the weeks of a turn (g) for long ones.
constexpr int kDryingTurnsPerWeek[11] = {28, 14, 7, 2, 1, 1, 1, 1, 1, 168, 56};
constexpr int kDryingWeeksPerTurn[11] = {1, 1, 1, 1, 1, 2, 4, 13, 52, 1, 1};

bool hexHasPrecipitationBits(const TerrainTile& tile)
{
    return (tile.ownerAndWeather & (kHexHeavyPrecipitation | kHexLightPrecipitation)) != 0;
}

// The precipitation of a hex for this turn: kHexHeavyPrecipitation, kHexLightPrecipitation or 0.
std::uint8_t precipitationDraw(int column, int row)
{
    const int zone = zoneOfRow(column, row);
    const HexRef hex = makeHexRef(column, row);
    // Here a higher visibility value means wetter weather: it is the upper limit of the draw, and
    // c picks the row of thresholds used at the end.
    int c = stormPending != 0 ? 2 : rnd(0, std::max(0, zoneWeather[zone].visibility));
    // Arid hexes lose one step on two rolls of three, then a second step on the same odds. From c
    // = 2 the result is 2 in 3/9 of cases, 1 in 2/9 and 0 in 4/9.
    if (hex.isPlayableHex() && hex.tile->has(kFeatureArid) && c > 0 && rnd(1, 3) < 3) {
        const int first = c;
        c = c - 1;
        if (c > 0 && rnd(1, 3) < 3)
            c = first - 2;
    }

    // The two western neighbours hold this turn's weather already.
    int wetNeighbours = 0;
    // Columns are staggered: an odd column touches row - 1 and row to its west, an even one row
    // and row + 1.
    const int westRows[2] = {row, (column & 1) != 0 ? row - 1 : row + 1};
    for (int westRow : westRows) {
        if (!isOnMap(column - 1, westRow))
            continue;
        const std::uint8_t bits = tileAt(column - 1, westRow).ownerAndWeather;
        // Heavy precipitation to the west counts for certain, light only on half the rolls.
        if ((bits & kHexHeavyPrecipitation) != 0)
            ++wetNeighbours;
        else if ((bits & kHexLightPrecipitation) != 0 && rnd(1, 100) < 51)
            ++wetNeighbours;
    }
    // A low d is wet, so wet neighbours raise the chance. At c = 1 a hex with none is wet for d up
    // to 70 of 200, or 35%; with two, d is at most 200 / 3 = 66 and the hex is wet every time.
    int d = rnd(1, 200) / (wetNeighbours + 1);

    // A moving front brings weather along a line half the first zone's height below each zone's
    // start.
    const int oldDeltaT = zoneWindBefore[zone].deltaT;
    // Reads the saved wind because changeZoneWeather has already moved zoneWind on for the next
    // turn. 0 is a cooling front, 2 a warming one.
    if (oldDeltaT == 0 || oldDeltaT == 2) {
        const int frontRow = (scenarioEnvironment.boundary1 - 1) / 2 + zoneStart(zone);
        const int k = std::abs(row - frontRow);
        // The chance is 1 in k + 1: certain on the front row, 1 in 5 four rows away. It comes
        // after the arid reduction and so overrides it.
        if (rnd(0, k) == 0) {
            c = 2;
            d = d / 2;
        }
    }

    static constexpr int kHeavyUpTo[3] = {10, 20, 30};
    static constexpr int kLightUpTo[3] = {20, 70, 90};
    const int level = std::clamp(c, 0, 2);
    if (d <= kHeavyUpTo[level])
        return kHexHeavyPrecipitation;
    if (d <= kLightUpTo[level])
        return kHexLightPrecipitation;
    return 0;
}

// kHexLowVisibility (wet ground) or 0; reads the precipitation bits already set this turn.
std::uint8_t wetGroundDraw(int column, int row)
{
    const HexRef hex = makeHexRef(column, row);
    // The precipitation scale runs the other way: 0 is wettest and 4 means no wet ground at all.
    int p = std::clamp(zoneWeather[zoneOfRow(column, row)].precipitation, 0, 4);
    // Four arid hexes in five become fully dry; the rest draw from p to 4, so they are never
    // wetter than their zone.
    if (hex.isPlayableHex() && hex.tile->has(kFeatureArid) && p != 4)
        p = rnd(1, 5) < 5 ? 4 : rnd(p, 4);
    if (!hexHasPrecipitationBits(*hex.tile) || p == 4)
        return 0;
    // Chances of wet ground are 50, 33, 25 and 10 percent for p = 0 to 3.
    static constexpr int kWetBelow[4] = {51, 34, 26, 11};
    return rnd(1, 100) < kWetBelow[p] ? kHexLowVisibility : 0;
}

// Only adds bits, so the caller must clear the old ones first. Precipitation has to be stored
// before the wet-ground draw, which reads it back from the tile.
void setPrecipitationAndWetGround(int column, int row)
{
    TerrainTile& tile = tileAt(column, row);
    tile.ownerAndWeather |= precipitationDraw(column, row);
    tile.ownerAndWeather |= wetGroundDraw(column, row);
}

// Mud always goes at the freezing levels 0 to 2, never at level 3, and by chance from level 4 up.
bool mudDries(int level)
{
    if (level <= 2)
        return true;
    if (level == 3)
        return false;
    const int code = std::clamp(scenarioCalendar.turnLength, 0, 10);
    const long long rate = kMudDryingRate[std::min(level, 7)] / kDryingTurnsPerWeek[code];
    // Example: level 5, turn code 3 and a scalar of 100 give a rate of 33333 / 2 = 16666, so kept
    // is 83334 and 16,666 rolls in 100,000 dry the hex. Long turns can push kept below zero, which
    // makes drying certain.
    const long long kept = 100000 - rate * scenarioVariables.newMudRulesScalar * kDryingWeeksPerTurn[code] / 100;
    return kept < rnd(1, 100000);
}

void updateOneHex(int column, int row, bool newMudRules)
{
    TerrainTile& tile = tileAt(column, row);
    // Remembered before the flags change: the older rules clear snow below, yet a frozen hex must
    // get it back at the end.
    const bool wasSnowy = (tile.conditionFlags & kHexSnowy) != 0;
    const int level = hexWeatherLevel(column, row);
    // The owner shares this byte with the weather, so only its bit survives; every weather bit is
    // rebuilt below.
    tile.ownerAndWeather &= kHexOwnerForce2;

    if (!newMudRules) {
        tile.conditionFlags &= static_cast<std::uint8_t>(~(kHexMuddy | kHexSnowy));
    } else {
        // Thawing snow turns to mud first, and that mud can dry in the next step of the same turn.
        if ((tile.conditionFlags & kHexSnowy) != 0 && level > 2)
            tile.conditionFlags = static_cast<std::uint8_t>((tile.conditionFlags & ~kHexSnowy) | kHexMuddy);
        if ((tile.conditionFlags & kHexMuddy) != 0 && mudDries(level))
            tile.conditionFlags &= static_cast<std::uint8_t>(~kHexMuddy);
    }

    // Level 5 sets no temperature bit, so a hex with none of the four is temperate.
    if (level <= 2)
        tile.ownerAndWeather |= kHexVeryCold;
    else if (level <= 4)
        tile.ownerAndWeather |= kHexCold;
    else if (level == 6)
        tile.ownerAndWeather |= kHexWarm;
    else if (level == 7)
        tile.ownerAndWeather |= kHexHot;

    setPrecipitationAndWetGround(column, row);

    const HexRef hex = makeHexRef(column, row);
    // These hexes keep their temperature and precipitation bits but gain no mud or snow from here
    // on.
    if (hex.hexHasSand() || hex.hexHasShallowWater() || hex.hexHasDeepWater() || hex.hexHasDunes())
        return;
    const bool frozen = (tile.ownerAndWeather & kHexVeryCold) != 0;
    const bool wet = (tile.ownerAndWeather & kHexLowVisibility) != 0;
    bool snow = wasSnowy;
    bool mud = (tile.conditionFlags & kHexMuddy) != 0 && !frozen;
    // Wet ground changes the surface on one roll in three, to snow when frozen and to mud
    // otherwise.
    if (wet && rnd(1, 3) == 1) {
        if (frozen)
            snow = true;
        else
            mud = true;
    }
    if (snow && !frozen) {
        snow = false;
        mud = true;
    }
    // Snow survives to this point only on frozen hexes, where old mud is already cleared, so the
    // two flags are not set together. New mud also needs precipitation this turn and ground that
    // is not marsh.
    if (snow)
        tile.conditionFlags |= kHexSnowy;
    else if (mud && hexHasPrecipitationBits(tile) && !hex.hexHasMarsh() && !hex.hexHasFloodedMarsh())
        tile.conditionFlags |= kHexMuddy;
}

// Columns from 0 up, rows ascending inside a column: the western neighbours are always done.
template <typename Visit>
void forEachPlayableHexEastward(Visit visit)
{
    // Columns must stay the outer loop: precipitationDraw reads column - 1, which has to hold this
    // turn's bits already.
    for (int column = 0; column <= mapMaxColumn; ++column)
        for (int row = 0; row <= mapMaxRow; ++row)
            if ((tileAt(column, row).conditionFlags & kHexNonPlayable) == 0)
                visit(column, row);
}

}  // namespace

bool isWeatherActive()
{
    return gameOptions.option[kOptionEnvironment] != 0 && !advancedRulesAreOff();
}

int zoneOfRow(int column, int row)
{
    int r = row;
    // Shifts the row by -3 to 3. Turn 3, column 1 gives 51 + 11 = 62, 62 mod 7 = 6, so a shift of
    // +3. No random roll is involved, so repeated queries within a turn agree.
    if (isGameInPlay())
        r = std::clamp(row - 3 + mod(scenarioCalendar.currentTurn * 17 + column * 11, 7), 0, mapMaxRow);
    for (int zone = 0; zone < 3; ++zone)
        if (zoneStart(zone) <= r && r <= zoneStart(zone + 1) - 1)
            return zone;
    return 0;
}

int hexWeatherLevel(int column, int row)
{
    // Off the map there is no tile to read, so the first zone's temperature stands in.
    if (!isOnMap(column, row))
        return std::clamp(zoneWeather[0].temperature, 0, 7);
    const HexRef hex = makeHexRef(column, row);
    int t = zoneWeather[zoneOfRow(column, row)].temperature;
    // Water keeps the weather milder than the land around it.
    if (hex.hexHasWater() || hex.isCoastalHex(false)) {
        if (t >= 6) {
            t -= 1;
        } else if (t <= 4) {
            // Deep water is also held at 3 or more, which keeps it out of the very cold levels: 0
            // becomes 1, then 3.
            t += 1;
            if (hex.hexHasDeepWater())
                t = std::max(t, 3);
        }
    }
    if (hex.hexHasMountains() && t > 0)
        t -= 1;
    return std::clamp(t, 0, 7);
}

void setupWeatherZones()
{
    ScenarioEnvironment& env = scenarioEnvironment;
    env.boundary1 = kNoBoundary;
    env.boundary2 = kNoBoundary;
    if (env.zone != 2) {
        const int rows = mapMaxRow + 1;
        // Rounds the map's height to the nearest 600 km. 100 rows spanning 1,200 km give 1500 /
        // 600 = 2 zones of height 51: rows 0 to 50 and 51 to 99.
        const int zones = std::clamp((static_cast<int>(kmPerHex(static_cast<float>(rows))) + 300) / 600, 1, 3);
        const int height = rows / zones + 1;
        if (zones >= 2)
            env.boundary1 = height;
        if (zones == 3)
            env.boundary2 = 2 * height;
    }
    // Northern climate areas grow warmer toward the south of the map, the others cooler.
    const int step = env.zone == 0 ? 1 : -1;
    // Fills all three zones even when fewer are in use. A temperature of 5 gives 5, 6, 7 in the
    // northern area and 5, 4, 3 elsewhere.
    for (int zone = 0; zone < 3; ++zone) {
        zoneWeather[zone].precipitation = env.precipitation;
        zoneWeather[zone].visibility = 0;
        zoneWeather[zone].temperature = std::clamp(env.temperature + step * zone, 0, 7);
    }
}

void defaultEnvironment()
{
    // The environment must be replaced before the zones are set up, since they are computed from
    // it.
    scenarioEnvironment = ScenarioEnvironment{4, 0, 1, 5, kNoBoundary, kNoBoundary};
    setupWeatherZones();
    // Direction 8 never travels and deltaT 1 leaves the temperature alone.
    for (ZoneWind& wind : zoneWind)
        wind = {8, 1};
}

namespace {

// Removes warm fronts only; a cool front already under way stays until it is overwritten or moves
// off.
void endWarmFronts()
{
    for (ZoneWind& wind : zoneWind)
        if (wind.deltaT == 2)
            wind = {8, 1};
}

}  // namespace

// Direction 0 travels to lower zone numbers and 4 to higher ones, so a front starts at the edge it
// enters by and crosses the map one zone a turn.
void warmFront()
{
    endWarmFronts();
    if (scenarioEnvironment.zone == 2)
        zoneWind[0] = {8, 1};
    // A warm front comes from the south in the northern climate area, from the north elsewhere.
    if (scenarioEnvironment.zone == 0)
        zoneWind[lastWeatherZone()] = {0, 2};
    else
        zoneWind[0] = {4, 2};
}

// Mirrors warmFront: in the northern area the front enters at zone 0 and moves to higher zones,
// elsewhere it enters at the last zone and moves down.
void coolFront()
{
    endWarmFronts();
    if (scenarioEnvironment.zone == 2)
        zoneWind[0] = {8, 0};
    if (scenarioEnvironment.zone == 0)
        zoneWind[0] = {4, 0};
    else
        zoneWind[lastWeatherZone()] = {0, 0};
}

void changeZoneWeather()
{
    const bool firstTurn = scenarioCalendar.currentTurn == 0;
    const int scenarioPrecipitation = scenarioEnvironment.precipitation;
    const int last = lastWeatherZone();

    for (int zone = 0; zone <= last; ++zone) {
        if (!zoneExists(zone))
            continue;
        ZoneWeather& weather = zoneWeather[zone];
        if (firstTurn)
            zoneNextClouds[zone] = weather.precipitation;
        if (stormPending == 0) {
            // This turn's clouds were drawn last turn; one roll in three replaces them with a
            // fresh draw.
            int clouds = zoneNextClouds[zone];
            if (rnd(1, 3) == 3)
                clouds = rnd(0, 4);
            zoneNextClouds[zone] = rnd(0, 4);
            // On the first turn this pass leaves the scenario's own weather in place.
            if (!firstTurn) {
                // With a scenario value of 1, clouds of 0 give 0, 1 gives 1 and 2 to 4 give 2, so
                // a lower scenario value means a wetter game.
                weather.visibility = clouds > scenarioPrecipitation ? 2 : clouds == scenarioPrecipitation ? 1 : 0;
                static constexpr int kLowest[3] = {3, 2, 0};
                // Wetter weather opens the low, wet end of the scale: visibility 0 draws 3 to 4, 1
                // draws 2 to 4 and 2 draws 0 to 4.
                weather.precipitation = rnd(kLowest[weather.visibility], 4);
            }
        } else {
            weather.visibility = 2;
            weather.precipitation = rnd(0, 2);
            zoneNextClouds[zone] = rnd(0, 4);
        }
    }

    // Runs before the fronts travel, so each front acts on the zone it stands in now.
    for (int zone = 0; zone <= last; ++zone) {
        if (!zoneExists(zone))
            continue;
        ZoneWeather& weather = zoneWeather[zone];
        if (zoneWind[zone].deltaT == 0)
            weather.temperature = std::max(weather.temperature - 1, 0);
        else if (zoneWind[zone].deltaT == 2)
            weather.temperature = std::min(weather.temperature + 1, 7);
        // A second draw, made on the first turn too. Clouds below the scenario value leave the
        // first pass's result; an equal draw can lower a 2 to 1.
        const int clouds = stormPending != 0 ? 0 : rnd(0, 4);
        if (clouds > scenarioPrecipitation) {
            weather.visibility = 2;
            weather.precipitation = rnd(0, 4);
        } else if (clouds == scenarioPrecipitation) {
            weather.visibility = 1;
            weather.precipitation = rnd(2, 4);
        }
    }

    // Arrivals are gathered apart from zoneWind: moving fronts in place would carry one across
    // several zones in a single turn. A front leaving the last zone in its direction vanishes, and
    // where two meet in the middle zone the one from zone 2 wins.
    ZoneWind fronts[3] = {{8, 1}, {8, 1}, {8, 1}};
    for (int zone = 0; zone <= last; ++zone) {
        if (!zoneExists(zone))
            continue;
        const ZoneWind& wind = zoneWind[zone];
        if (wind.direction == 4 && zone < last)
            fronts[zone + 1] = {4, wind.deltaT};
        else if (wind.direction == 0 && zone > 0)
            fronts[zone - 1] = {0, wind.deltaT};
    }
    for (int zone = 0; zone <= last; ++zone) {
        if (!zoneExists(zone))
            continue;
        // Without an earlier turn there is no front line to draw rain along, so the saved wind is
        // made steady.
        if (firstTurn)
            zoneWindBefore[zone].deltaT = 1;
        else
            zoneWindBefore[zone] = zoneWind[zone];
        zoneWind[zone] = fronts[zone];
    }
}

void updateHexWeather()
{
    const bool newMudRules = gameOptions.option[kOptionNewMudAndSnowRules] != 0;
    forEachPlayableHexEastward([newMudRules](int column, int row) { updateOneHex(column, row, newMudRules); });
}

void refreshHexPrecipitation()
{
    forEachPlayableHexEastward([](int column, int row) {
        // Must precede the draw, which only adds bits. Temperature, owner, mud and snow are left
        // as they are.
        tileAt(column, row).ownerAndWeather &=
            static_cast<std::uint8_t>(~(kHexHeavyPrecipitation | kHexLightPrecipitation | kHexLowVisibility));
        setPrecipitationAndWetGround(column, row);
    });
}

void runTurnStartWeather()
{
    changeZoneWeather();
    updateHexWeather();
    // Cleared only after the hexes are done, since precipitationDraw reads it as well.
    stormPending = 0;
}

int hexWeatherCode(int column, int row)
{
    if (!isWeatherActive() || !isOnMap(column, row))
        return 0;
    const std::uint8_t bits = tileAt(column, row).ownerAndWeather;
    // Precipitation over ground that is not wet counts as 0.
    if ((bits & kHexLowVisibility) == 0)
        return 0;
    const int frozen = (bits & kHexVeryCold) != 0 ? 2 : 0;
    if ((bits & kHexHeavyPrecipitation) != 0)
        return 2 + frozen;
    if ((bits & kHexLightPrecipitation) != 0)
        return 1 + frozen;
    return 0;
}

int weatherSpottingRange(const CUnitType* unit, int column, int row, bool landSpotting, bool coastal)
{
    const HexRef hex = makeHexRef(column, row);
    if (advancedRulesAreOff() || (landSpotting && hex.hexHasDeepWater()))
        return 1;
    const float km = kmPerHex(1.0f);
    const int precipitation = hexPrecipitation(column, row);
    const bool night = isNightTurn(scenarioCalendar, scenarioCalendar.currentTurn);
    // By day a peak sees 40 km, or 20 km at precipitation 1, and one hex at 2. With 5 km hexes
    // that is 8 or 4 hexes; at night peaks get no bonus.
    if (hex.isPlayableHex() && (hex.tile->conditionFlags & kHexPeak) != 0 && !night) {
        if (precipitation == 1)
            return std::min(std::max(static_cast<int>(20 / km), 1), 8);
        if (precipitation == 2)
            return 1;
        return std::min(std::max(static_cast<int>(40 / km), 1), 16);
    }
    if (hex.hexHasDeepWater() || (coastal && hex.isCoastalHex(true))) {
        int base = 25;
        // Night capability gives such ships 50 km by day as well, and it is tested before the
        // night cut to 10 km.
        if (unitHasEquipment(unit) && isSeagoingNavalUnit(unit) &&
            (forceHasNightAir[unitForce(unit) & 1] != 0 || hasNightCapableEquipment(unit)))
            base = 50;
        else if (night)
            base = 10;
        if (precipitation == 1)
            return std::min(std::max(static_cast<int>((base / 2) / km + 1), 1), 10);
        if (precipitation == 2)
            return 1;
        // The added hex keeps large scales usable: 25 km at 5 km a hex gives 6, and at
        // precipitation 1 it is 12 / 5 + 1, cut to 3.
        return std::min(std::max(static_cast<int>(base / km + 1), 1), 20);
    }
    return 1;
}

int vehicleCongestionThreshold()
{
    switch (scenarioEnvironment.scale) {
    case 7: return 15;
    case 8: return 25;
    case 9: return 40;
    default: break;
    }
    const float km = kmPerHex(1.0f);
    // Grows with hex area: 10 km hexes take 250. The cap on the square limits the result to
    // 65,580.
    return static_cast<int>(50 + 2 * std::min(km * km, 32765.0f));
}

namespace {

// Mud needs wet, unfrozen land that is not mud already.
bool canTurnMuddy(int column, int row)
{
    // The bounds test must come first, because the checks below read the tile.
    if (!isWeatherActive() || !isOnMap(column, row))
        return false;
    const HexRef hex = makeHexRef(column, row);
    if (hex.hexHasSand() || hex.hexHasWater() || hex.hexHasDunes())
        return false;
    const std::uint8_t weather = hex.tile->ownerAndWeather;
    return (weather & kHexLowVisibility) != 0 && (weather & kHexVeryCold) == 0 &&
           (hex.tile->conditionFlags & kHexMuddy) == 0;
}

}  // namespace

bool bombardmentMud(int column, int row, int strength)
{
    if (!canTurnMuddy(column, row))
        return false;
    const float km = kmPerHex(1.0f);
    // The percentage falls with hex area. Strength 4000 on 2.5 km hexes gives 4000 / 125 = 32, so
    // rolls of 1 to 31 succeed; strength 0 never does.
    if (!(static_cast<float>(rnd(1, 100)) < static_cast<float>(strength) / (20.0f * km * km)))
        return false;
    tileAt(column, row).conditionFlags |= kHexMuddy;
    return true;
}

bool movementMud(int column, int row, const CUnitType* enteringUnit)
{
    if (!canTurnMuddy(column, row))
        return false;
    const int stack = hexStackingCount(column, row, enteringUnit);
    // A count of 1 makes mud on one roll in three, 2 on two in three, 3 or more always and 0
    // never.
    if (stack < rnd(1, 3))
        return false;
    tileAt(column, row).conditionFlags |= kHexMuddy;
    return true;
}

