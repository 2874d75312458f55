// stand-in until the weather texts take a temperature shift (weather owner)
#include "engine/pending_text_dumps.h"

#include <algorithm>

#include "engine/weather.h"
#include "model/name_table_lookup.h"
#include "model/scenario_state.h"

// stand-in until the weather owner lands it
std::string climateTemperaturesText(int delta)
{
    std::string result = "Resulting climate area temperatures: ";
    for (int zone = 0; zone <= lastWeatherZone() && zone < 3; ++zone) {
        if (zone > 0)
            result += ", ";
        result += nameOrEmpty(temperatureNames, std::clamp(zoneWeather[zone].temperature + delta, 0, 7));
    }
    result += ".";
    return result;
}
