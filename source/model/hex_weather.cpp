// The weather of a hex: temperature level, precipitation and temperature band.
#include "model/hex_weather.h"

#include <algorithm>

#include "model/hex_map.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"

namespace {

// Gate shared by the readings below: when it is false, precipitation falls back to 0 and
// temperature to the middle level 2.
bool weatherApplies()
{
    return gameOptions.option[kOptionEnvironment] != 0 && !advancedRulesAreOff();
}

}  // namespace

int hexPrecipitation(int column, int row)
{
    if (!weatherApplies() || !isOnMap(column, row))
        return 0;
    const std::uint8_t bits = terrainGrid[hexIndex(column, row)].ownerAndWeather;
    // Heavy is tested first, so it wins when both bits are set.
    if ((bits & kHexHeavyPrecipitation) != 0)
        return 2;
    return (bits & kHexLightPrecipitation) != 0 ? 1 : 0;
}

int hexTemperature(int column, int row)
{
    if (!weatherApplies() || !isOnMap(column, row))
        return 2;
    const std::uint8_t bits = terrainGrid[hexIndex(column, row)].ownerAndWeather;
    // The first set bit in this order decides: a hex marked both cold and hot answers 1.
    if ((bits & kHexVeryCold) != 0)
        return 0;
    if ((bits & kHexCold) != 0)
        return 1;
    if ((bits & kHexWarm) != 0)
        return 3;
    if ((bits & kHexHot) != 0)
        return 4;
    return 2;
}

int precipitationBetween(const CUnitType* unit, int column, int row)
{
    if (!weatherApplies() || !isUnitInTable(unit) || !isUnitOnMap(unit) || !unitHasEquipment(unit))
        return 0;
    int level = hexPrecipitation(column, row);
    // Only heavy precipitation at the unit's own hex adds a level: a light target becomes 2, a
    // heavy one stays at 2.
    if (hexPrecipitation(unit->column, unit->row) == 2)
        level = std::min(level + 1, 2);
    return level;
}

int lastWeatherZone()
{
    // The farther boundary goes first. With mapMaxRow 50, boundaries 20 and 60 give 1; a boundary
    // at exactly 50 still counts.
    if (scenarioEnvironment.boundary2 <= mapMaxRow)
        return 2;
    return scenarioEnvironment.boundary1 <= mapMaxRow ? 1 : 0;
}
