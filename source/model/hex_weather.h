// The weather of a hex: temperature level, precipitation and temperature band.
#pragma once

#include "model/unit_record.h"

// 0 (coldest) to 7: the level of the hex's weather zone, adjusted for the hex.
int hexWeatherLevel(int column, int row);
// 0 none, 1 light, 2 heavy; 0 off the map or when weather does not apply.
int hexPrecipitation(int column, int row);
// 0..4 from the hex's temperature bits (2 when none is set); 2 off the map or when weather does
// not apply.
int hexTemperature(int column, int row);
// The precipitation a unit fires through at a hex: the target's level, one more (at most 2) when
// the unit's own hex has heavy precipitation; 0 for a unit not on the map with equipment.
int precipitationBetween(const CUnitType* unit, int column, int row);

// Which zones exist: 2 when the second boundary lies on the map, else 1 for the first, else 0.
int lastWeatherZone();
