// The temperature level of a hex from its weather zone.
#include "engine/hex_weather.h"

#include <algorithm>

#include "model/scenario_state.h"

// Interim rule until the weather zones are built: every hex lies in the first zone and takes
// its temperature unchanged. The zone bounds and the water, coast and mountain adjustments
// belong to the weather rules of the turn engine.
int hexWeatherLevel(int /*column*/, int /*row*/)
{
    return std::clamp(zoneWeather[0].temperature, 0, 7);
}
