// The reader's own copy of every table a game exchange file can change: a file is read into it
// whole and checked, and only a file read without fault is committed to the game.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "files/new_scenario.h"
#include "files/scenario_file.h"
#include "model/formation_record.h"
#include "model/hex_map.h"
#include "model/map_extent.h"
#include "model/scenario_records.h"
#include "model/scenario_state.h"
#include "model/unit_record.h"

struct StoredTables;

// The parts of the game a read may change, each copied only when asked for. The small records
// (header, calendar, environment, weather, variables, map bounds) are always copied.
enum ExchangeParts : unsigned {
    kExchangeMap = 1,        // the grid and the place names
    kExchangeForces = 2,     // force records, formations and units
    kExchangeEvents = 4,
    kExchangeSupplies = 8,   // supply points and replacement pools
    kExchangeAll = 15,
};

struct ExchangeTables {
    ScenarioHeader header;
    GameBlock block;
    ScenarioCalendar calendar;
    ScenarioEnvironment environment;
    ZoneWeather zoneWeather[3];
    ZoneWind zoneWind[3];
    ZoneWind zoneWindBefore[3];
    std::int32_t zoneNextClouds[3];
    ForceVariables forceVariables;
    ScenarioVariables variables;
    std::int32_t mapMaxColumn;
    std::int32_t mapMaxRow;
    TerrainTile grid[kHexCount];
    PlaceRecord places[kPlaceCount];
    ForceRecord forces[2];
    FormationRecord formations[2][kFormationsPerForce];
    CUnitType units[kUnitCount];
    EventRecord events[kEventCount];
    SupplyPoint supplyPoints[2][kSupplyPointsPerForce];
    ReplacementNode replacementPools[2][kEquipmentTypeCount];

    // What the commit does besides copying: the statuses the file gives (unit index, status),
    // applied through the status rule in file order; the events whose trigger and effect do not
    // go together; how many forces of the order of battle were read.
    std::vector<std::pair<int, int>> statuses;
    std::vector<int> conflictingEvents;
    // Elements passed over for an ID outside its range or taken before: what the log and the
    // summary alert after the read name.
    std::vector<std::string> droppedElements;
    int forcesRead = 0;
    // How far the copy's units and formations may differ from blank ones: counted once the reader
    // has written them, so that the range checks, the commit and the repairs pass over the rest.
    UsedRecords recordsUsed = kAllRecords;
    // How far the copy's units and formations may differ from blank ones made as blankRecordsMade
    // counted `reachBlanks` (the copy is kept from read to read, so a small game's copy stays
    // small): every writer of a record widens it (unitToWrite, formationToWrite).
    UsedRecords recordsReach = kAllRecords;
    int reachBlanks = -1;
    // How far the game's own records differed from blank ones when they were copied: the commit
    // blanks the game's records only that far. Nothing but the reader writes between the two.
    UsedRecords gameRecordsUsed = kAllRecords;

    unsigned parts = kExchangeAll;
    // The corner of the grid that may differ from a clear map: what the game uses, widened by the
    // cells the reader writes. Past it the grid is clear, as the game's is.
    MapExtent gridExtent{0, 0};
};

// Copies are kept from read to read: a fresh one costs more in page faults than the copy itself.
struct ExchangeTablesKeeper {
    void operator()(ExchangeTables* tables) const;
};
using ExchangeTablesCopy = std::unique_ptr<ExchangeTables, ExchangeTablesKeeper>;

// A copy of the game's tables of `parts`, of the grid only the corner the game uses; the tables
// of other parts are not to be read.
ExchangeTablesCopy copyGameTables(unsigned parts = kExchangeAll);
// Copies the tables of the copy's parts back into the game. The statuses, alerts and repairs are
// the reader's.
void commitGameTables(const ExchangeTables& tables);
// The copy's record a reader writes, the reach widened to take it in.
CUnitType& unitToWrite(ExchangeTables& tables, int unitIndex);
FormationRecord& formationToWrite(ExchangeTables& tables, int force, int index);
// How far the copy's records differ from blank ones, counted within the reach.
UsedRecords copiedRecordsUsed(const ExchangeTables& tables);
// The copy's tables the stored ranges apply to, of the parts it copied (the rest are null).
StoredTables exchangeStoredTables(ExchangeTables& tables);
