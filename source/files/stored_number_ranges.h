// The ranges of the numbers a game file stores, one row per kind of field: what the game may take
// from a file, and whether a value outside it is brought into range or refuses the whole file.
// Both the game-file loader and the exchange-file reader hold what they read to these rows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "files/new_scenario.h"
#include "model/hex_map.h"
#include "model/map_extent.h"

struct CUnitType;
struct DesignerRulePresets;
struct EventRecord;
struct ForceRecord;
struct ForceVariables;
struct GameOptions;
struct ReplacementNode;
struct ScenarioCalendar;
struct ScenarioEnvironment;
struct ScenarioVariables;
struct SupplyPoint;
struct UnitColorSet;
struct ZoneWeather;
struct ZoneWind;

enum class OutOfRange : std::uint8_t {
    clamp,   // a value of one unit, record or display: the nearest end of the range
    refuse,  // a value the whole game is built on: a file holding it cannot be trusted
};

// Values of one field in a table in memory: `count` values, `stride` int32 apart.
struct NumberRun {
    std::int32_t* first;
    std::size_t count;
    std::size_t stride;
};

// The tables the rows are checked in: the game's own, or a reader's copy of some of them. A table
// a set does not hold is null, and the values of the rows in it are passed over.
struct StoredTables {
    ScenarioCalendar* calendar = nullptr;
    ScenarioEnvironment* environment = nullptr;
    DesignerRulePresets* designerRulePresets = nullptr;
    CUnitType* units = nullptr;  // kUnitCount
    UsedRecords unitsUsed = kAllRecords;  // past these the units are blank, and in range
    ForceRecord* forces = nullptr;  // 2
    ForceVariables* forceVariables = nullptr;
    EventRecord* events = nullptr;  // kEventCount
    SupplyPoint* supplyPoints = nullptr;  // 2 * kSupplyPointsPerForce
    std::int32_t* forceSupplyGrid = nullptr;  // 2 * kHexCount
    MapExtent supplyGridReach = {kMapSize, kMapSize};  // past this corner the grids hold zeros
    ReplacementNode* replacementPools = nullptr;  // 2 * kEquipmentTypeCount
    ZoneWeather* zoneWeather = nullptr;  // 3
    ZoneWind* zoneWind = nullptr;  // 3
    ZoneWind* zoneWindBefore = nullptr;  // 3
    std::int32_t* zoneNextClouds = nullptr;  // 3
    ScenarioVariables* variables = nullptr;
    GameOptions* gameOptions = nullptr;
    std::int32_t* strengthScale = nullptr;
    std::int32_t* forceStartValue = nullptr;  // 2
    UnitColorSet* unitColorSets = nullptr;  // kUnitColorSetCount
};

// Every table of the game in memory.
StoredTables gameStoredTables();

struct StoredNumberRange {
    std::string_view kind;  // named in the log line
    std::int32_t low;
    std::int32_t high;
    OutOfRange action;
    std::vector<NumberRun> (*runs)(const StoredTables&);  // every value of the kind the tables hold
};

// Items on hand, authorized and damaged in one equipment slot, and other counts of items.
inline constexpr std::int32_t kLargestItemCount = 99999;
// Any other stored amount: wide enough for every sum and product the rules form with it in 32 bits.
inline constexpr std::int32_t kLargestStoredValue = 999999;
// Turns, delays and their random widths.
inline constexpr std::int32_t kLargestTurnNumber = 9999;

// The rows, in table order.
std::span<const StoredNumberRange> storedNumberRanges();

// Brings every value of the clamping kinds in `tables` into range and reports whether a refusing
// kind held a value outside its range. One log line under `category` per kind with a value
// outside, naming the first value found and how many there were. `refusal` (when given) takes
// the first refusing kind's reason: "calendar start month 99 is out of range 0 to 11".
bool checkStoredNumbers(std::string_view category, const StoredTables& tables, std::string* refusal = nullptr);
// The game's own tables.
bool checkStoredNumbers(std::string_view category);
