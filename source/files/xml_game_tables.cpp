// Copying the tables an exchange file changes into the reader's copy and back.
#include "files/xml_game_tables.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "files/game_records_watch.h"
#include "files/new_scenario.h"
#include "files/stored_number_ranges.h"
#include "model/formation_table.h"
#include "model/map_extent.h"
#include "model/unit_table.h"

namespace {

// Taking both arrays by reference keeps their bounds in the type, so arrays of different length
// don't compile and sizeof gives the whole array, not a pointer. The bytes are copied raw, so T
// must be trivially copyable.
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

namespace {

// At most one released copy waits here for the next read, which saves building the large tables
// again. Null while that copy is in use.
ExchangeTables* keptTables = nullptr;

// The grid of a map table copy, column by column over the corner given.
void copyGridCorner(TerrainTile* to, const TerrainTile* from, MapExtent corner)
{
    // The rows of a column lie side by side from hexIndex(c, 0), so one memcpy takes a column's
    // used part. With a corner of 3 columns and 5 rows, three runs of 5 tiles are copied.
    for (int c = 0; c < corner.columns; ++c) {
        std::memcpy(to + hexIndex(c, 0), from + hexIndex(c, 0), sizeof(TerrainTile) * static_cast<std::size_t>(corner.rows));
    }
}

}  // namespace

// Runs as the deleter of ExchangeTablesCopy and parks the tables instead of freeing them. If two
// copies are alive at once, the first released is kept and the second deleted.
void ExchangeTablesKeeper::operator()(ExchangeTables* t) const
{
    if (keptTables != nullptr) {
        delete t;
        return;
    }
    // Cleared for the next read: a clear grid past its corner, no results.
    for (int c = 0; c < t->gridExtent.columns; ++c) {
        std::memset(&t->grid[hexIndex(c, 0)], 0, sizeof(TerrainTile) * static_cast<std::size_t>(t->gridExtent.rows));
    }
    // Reset only after the loop above, which needs the old extent to know which tiles to clear.
    t->gridExtent = {0, 0};
    t->statuses.clear();
    t->conflictingEvents.clear();
    t->droppedElements.clear();
    t->forcesRead = 0;
    t->recordsUsed = kAllRecords;
    // Units, formations and their recordsReach stay as they are: the next copy uses the reach to
    // know how far old records may lie.
    keptTables = t;
}

// Header, calendar, environment, weather, variables and map size are copied whatever `parts` says;
// the large tables only when their bit is set.
ExchangeTablesCopy copyGameTables(unsigned parts)
{
    // The first copy is made clear (its grid is cleared past the corner from then on); every
    // other table is copied over before it is read.
    ExchangeTablesCopy t(keptTables != nullptr ? std::exchange(keptTables, nullptr) : new ExchangeTables());
    t->parts = parts;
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
    if ((parts & kExchangeMap) != 0) {
        t->gridExtent = usedMapExtent();
        copyGridCorner(t->grid, terrainGrid, t->gridExtent);
        copyArray(t->places, placeNames);
    }
    if ((parts & kExchangeForces) != 0) {
        copyArray(t->forces, forceNames);
        // Past the records the game uses both tables are blank.
        t->gameRecordsUsed = gameRecordsUsed();
        // The remembered reach counts only while blankRecordsMade() still gives the value stored
        // with it; otherwise the whole tables are treated as possibly filled. If the last read
        // reached unit 700 and the game now uses 500, the reach of 700 makes the copy deal with
        // the 200 left over.
        const UsedRecords reach = t->reachBlanks == blankRecordsMade() ? t->recordsReach : kAllRecords;
        copyUsedRecords({t->units, t->formations}, gameRecordTables(), t->gameRecordsUsed, reach);
        t->recordsReach = t->gameRecordsUsed;
        t->reachBlanks = blankRecordsMade();
    }
    if ((parts & kExchangeEvents) != 0) {
        copyArray(t->events, eventTable);
    }
    if ((parts & kExchangeSupplies) != 0) {
        copyArray(t->supplyPoints, supplyPoints);
        copyArray(t->replacementPools, replacementPools);
    }
    return t;
}

// Mirrors copyGameTables and tests the same part bits, because a part that was not copied may hold
// an earlier read's data, which must not reach the game.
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
    setMapSize(t.mapMaxColumn, t.mapMaxRow);
    if ((t.parts & kExchangeMap) != 0) {
        // Past the corner both grids are clear.
        copyGridCorner(terrainGrid, t.grid, t.gridExtent);
        widenMapContentExtent(t.gridExtent);
        copyArray(placeNames, t.places);
    }
    if ((t.parts & kExchangeForces) != 0) {
        copyArray(forceNames, t.forces);
        // The null unit at index 20,000 stays as it is.
        const RecordTables read{const_cast<CUnitType*>(t.units), const_cast<FormationRecord(*)[kFormationsPerForce]>(t.formations)};
        // The roles are swapped from the copy into the reader: recordsUsed now bounds the source,
        // and gameRecordsUsed, noted at copy time, tells how far the game's own tables were
        // filled.
        copyUsedRecords(gameRecordTables(), read, t.recordsUsed, t.gameRecordsUsed);
    }
    if ((t.parts & kExchangeEvents) != 0) {
        copyArray(eventTable, t.events);
    }
    if ((t.parts & kExchangeSupplies) != 0) {
        copyArray(supplyPoints, t.supplyPoints);
        copyArray(replacementPools, t.replacementPools);
    }
}

// Writing through this keeps recordsReach true. Index kUnitsPerForce + 4 is record 4 of force 1
// and raises that force's reach to at least 5; the reach is never lowered here.
CUnitType& unitToWrite(ExchangeTables& t, int unitIndex)
{
    int& reach = t.recordsReach.units[unitIndex / kUnitsPerForce];
    reach = std::max(reach, unitIndex % kUnitsPerForce + 1);
    return t.units[unitIndex];
}

FormationRecord& formationToWrite(ExchangeTables& t, int force, int index)
{
    int& reach = t.recordsReach.formations[force];
    reach = std::max(reach, index + 1);
    return t.formations[force][index];
}

UsedRecords copiedRecordsUsed(const ExchangeTables& t)
{
    const RecordTables copy{const_cast<CUnitType*>(t.units), const_cast<FormationRecord(*)[kFormationsPerForce]>(t.formations)};
    // The reach limits the search for used records, so a record written without unitToWrite or
    // formationToWrite could be missed.
    return usedRecordsWithin(copy, t.reachBlanks == blankRecordsMade() ? t.recordsReach : kAllRecords);
}

// The result points into `t` and owns nothing: changes made through it land in the copy, and it
// must not outlive `t`.
StoredTables exchangeStoredTables(ExchangeTables& t)
{
    // Only the parts the read copied and commits: the others hold whatever an earlier read left.
    StoredTables stored;
    stored.calendar = &t.calendar;
    stored.environment = &t.environment;
    if ((t.parts & kExchangeForces) != 0) {
        stored.units = t.units;
        // Taken by value, so recordsUsed has to be set before this call; until then it is
        // kAllRecords on a reused copy.
        stored.unitsUsed = t.recordsUsed;
        stored.forces = t.forces;
    }
    stored.forceVariables = &t.forceVariables;
    if ((t.parts & kExchangeEvents) != 0) {
        stored.events = t.events;
    }
    if ((t.parts & kExchangeSupplies) != 0) {
        stored.supplyPoints = &t.supplyPoints[0][0];
        stored.replacementPools = &t.replacementPools[0][0];
    }
    stored.zoneWeather = t.zoneWeather;
    stored.zoneWind = t.zoneWind;
    stored.zoneWindBefore = t.zoneWindBefore;
    stored.zoneNextClouds = t.zoneNextClouds;
    stored.variables = &t.variables;
    return stored;
}
