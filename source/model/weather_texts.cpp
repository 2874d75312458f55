// The scenario's environment and its zones' temperatures as the player reads them.
#include "model/weather_texts.h"

#include <algorithm>

#include "model/hex_weather.h"
#include "model/name_tables.h"
#include "model/scenario_state.h"

namespace {

// An unset entry reads as empty text, because appending a null pointer to a string is undefined.
const char* text(const TextRef& ref)
{
    const char* t = ref.get();
    return t != nullptr ? t : "";
}

}  // namespace

std::string environmentSummaryText()
{
    const ScenarioEnvironment& env = scenarioEnvironment;
    // Each setting is held to its name table, so a value out of range shows the nearest name
    // instead of reading past the table.
    std::string result = text(mapScaleNames[std::clamp(env.scale, 0, 11)]);
    result += ", ";
    result += text(climateZoneNames[std::clamp(env.zone, 0, 2)]);
    result += ", ";
    result += text(precipitationNames[std::clamp(env.precipitation, 0, 4)]);
    result += ", ";
    result += text(temperatureNames[std::clamp(env.temperature, 0, 7)]);
    result += ".";
    return result;
}

std::string climateTemperaturesText(int delta)
{
    std::string result = "Resulting climate area temperatures: ";
    // The last zone is included in the walk.
    for (int zone = 0; zone <= lastWeatherZone(); ++zone) {
        if (zone > 0)
            result += ", ";
        // The shift comes before the clamp: 6 raised by 3 gives 9 and shows name 7.
        result += text(temperatureNames[std::clamp(zoneWeather[zone].temperature + delta, 0, 7)]);
    }
    result += ".";
    return result;
}
