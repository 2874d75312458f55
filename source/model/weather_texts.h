// The scenario's environment and its zones' temperatures as the player reads them.
#pragma once

#include <string>

// "scale, climate area, precipitation, temperature."
std::string environmentSummaryText();
// "Resulting climate area temperatures: " and the temperature of every existing zone, shifted by
// `delta` steps (an event's warming or cooling) and held to the temperature names, then ".".
std::string climateTemperaturesText(int delta = 0);
