// The temperature level of a hex from its weather zone.
#pragma once

// 0 (coldest) to 7: the level of the hex's weather zone, adjusted for the hex.
int hexWeatherLevel(int column, int row);
