// stand-in until the weather texts take a temperature shift (weather owner)
#pragma once

#include <string>

// stand-in until the weather owner lands it: "Resulting climate area temperatures: " and the
// temperature of every existing zone shifted by `delta` steps (clamped to the names), then ".".
std::string climateTemperaturesText(int delta);
