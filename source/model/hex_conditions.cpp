// Frozen, muddy and snowy hexes: what the weather does to the ground.
#include "model/hex_map.h"
#include "model/hex_weather.h"
#include "model/scenario_state.h"

namespace {

// Weather counts only with the Environment option on and Advanced Rules on.
bool weatherApplies()
{
    return gameOptions.option[kOptionEnvironment] != 0 && !advancedRulesAreOff();
}

}  // namespace

bool HexRef::isRiverFrozen() const
{
    if (!weatherApplies() || !isOnMap())
        return false;
    // Super rivers and the Suez canal are answered by isFrozen.
    const bool water = (isPlayableHex() && tile->has(kFeatureRiver)) || hexHasCanal();
    return water && hexWeatherLevel(column, row) <= 1;
}

bool HexRef::isFrozen() const
{
    if (!weatherApplies() || !isOnMap())
        return false;
    if (isPlayableHex() && tile->has(kFeatureShallowWater) && hexWeatherLevel(column, row) < 2)
        return true;
    return (hexHasSuperRiver() || hexHasSuezCanal()) && hexWeatherLevel(column, row) == 0;
}

bool HexRef::isMuddy() const
{
    // The non-playable mark is not tested.
    return weatherApplies() && isOnMap() && (tile->conditionFlags & kHexMuddy) != 0;
}

bool HexRef::isSnowy() const
{
    return weatherApplies() && isOnMap() && (tile->conditionFlags & kHexSnowy) != 0;
}
