// Weather: the three weather zones with their fronts, each hex's weather for the turn, mud and
// snow, and the weather queries of spotting, fire and movement.
#pragma once

#include <cstdint>
#include <string>

#include "model/hex_weather.h"
#include "model/unit_record.h"

// Set by the "Storms" event; read by the next turn start's zone change and cleared after it.
extern std::uint8_t stormPending;

// Weather counts while the Environment option is on and the simplified rules are off.
bool isWeatherActive();

// Zone boundaries and each zone's weather from the environment.
void setupWeatherZones();
// Scale 4, northern climate area, moderate precipitation, temperate, then the zones, each front
// steady and staying.
void defaultEnvironment();
// The fronts of the "Warm front" and "Cool front" events.
void warmFront();
void coolFront();

// The zone of a hex; in play the row is blurred by a few rows with the column and the turn.
int zoneOfRow(int column, int row);

// The zones' change at turn start: clouds, precipitation, temperature and the fronts' travel.
void changeZoneWeather();
// Every playable hex's weather for the turn, column by column from column 0, rows ascending
// within a column (precipitation spreads eastward from the columns already done).
void updateHexWeather();
// Only the precipitation and wet-ground bits of every playable hex, in the same order.
void refreshHexPrecipitation();
// The turn-start weather step: the zone change, the hexes, then the pending storm is spent.
void runTurnStartWeather();

// 0 when dry, 1 light and 2 heavy precipitation on wet ground, 3 and 4 the same when frozen.
int hexWeatherCode(int column, int row);
// The range in hexes a unit spots from a hex; land spotting treats deep water as blind, naval
// (coastal) spotting counts coastal hexes as sea.
int weatherSpottingRange(const CUnitType* unit, int column, int row, bool landSpotting, bool coastal);
// Vehicles a hex takes before road congestion sets in, by the map scale.
int vehicleCongestionThreshold();
// Mud churned up by bombardment of strength S or by a stack moving in; true when the hex turned
// muddy.
bool bombardmentMud(int column, int row, int strength);
bool movementMud(int column, int row, const CUnitType* enteringUnit);

