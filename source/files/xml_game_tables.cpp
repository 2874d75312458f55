// Copying the tables an exchange file changes into the reader's copy and back.
#include "files/xml_game_tables.h"

#include <algorithm>
#include <cstring>

#include "files/stored_number_ranges.h"
#include "model/formation_table.h"
#include "model/unit_table.h"

namespace {

template <typename T, std::size_t N>
void copyArray(T (&to)[N], const T (&from)[N])
{
    std::memcpy(to, from, sizeof to);
}

template <typename T, std::size_t N, std::size_t M>
void copyArray(T (&to)[N][M], const T (&from)[N][M])
{
    std::memcpy(to, from, sizeof to);
}

}  // namespace

std::unique_ptr<ExchangeTables> copyGameTables()
{
    // Default-initialised: every table is copied over at once, so zeroing it first would be waste.
    std::unique_ptr<ExchangeTables> t(new ExchangeTables);
    t->header = scenarioFile.header;
    t->block = scenarioFile.block;
    t->calendar = scenarioCalendar;
    t->environment = scenarioEnvironment;
    copyArray(t->zoneWeather, zoneWeather);
    copyArray(t->zoneWind, zoneWind);
    copyArray(t->zoneWindBefore, zoneWindBefore);
    copyArray(t->zoneNextClouds, zoneNextClouds);
    t->forceVariables = forceVariables;
    t->variables = scenarioVariables;
    t->mapMaxColumn = mapMaxColumn;
    t->mapMaxRow = mapMaxRow;
    copyArray(t->grid, terrainGrid);
    copyArray(t->places, placeNames);
    copyArray(t->forces, forceNames);
    copyArray(t->formations, formationTable);
    std::memcpy(t->units, unitTable, sizeof t->units);
    copyArray(t->events, eventTable);
    copyArray(t->supplyPoints, supplyPoints);
    copyArray(t->replacementPools, replacementPools);
    return t;
}

void commitGameTables(const ExchangeTables& t)
{
    scenarioFile.header = t.header;
    scenarioFile.block = t.block;
    scenarioCalendar = t.calendar;
    scenarioEnvironment = t.environment;
    copyArray(zoneWeather, t.zoneWeather);
    copyArray(zoneWind, t.zoneWind);
    copyArray(zoneWindBefore, t.zoneWindBefore);
    copyArray(zoneNextClouds, t.zoneNextClouds);
    forceVariables = t.forceVariables;
    scenarioVariables = t.variables;
    setMapBounds(t.mapMaxColumn, t.mapMaxRow);
    copyArray(terrainGrid, t.grid);
    copyArray(placeNames, t.places);
    copyArray(forceNames, t.forces);
    copyArray(formationTable, t.formations);
    // The null unit at index 20,000 stays as it is.
    std::memcpy(unitTable, t.units, sizeof t.units);
    copyArray(eventTable, t.events);
    copyArray(supplyPoints, t.supplyPoints);
    copyArray(replacementPools, t.replacementPools);
}

StoredTables exchangeStoredTables(ExchangeTables& t)
{
    StoredTables stored;
    stored.calendar = &t.calendar;
    stored.environment = &t.environment;
    stored.units = t.units;
    stored.forces = t.forces;
    stored.forceVariables = &t.forceVariables;
    stored.events = t.events;
    stored.supplyPoints = &t.supplyPoints[0][0];
    stored.replacementPools = &t.replacementPools[0][0];
    stored.zoneWeather = t.zoneWeather;
    stored.zoneWind = t.zoneWind;
    stored.zoneWindBefore = t.zoneWindBefore;
    stored.zoneNextClouds = t.zoneNextClouds;
    stored.variables = &t.variables;
    return stored;
}
