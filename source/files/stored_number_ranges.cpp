// The ranges of the numbers a game file stores.
#include "files/stored_number_ranges.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "model/formation_figures.h"
#include "base/coverage_hooks.h"
#include "base/game_host.h"
#include "model/hex_map.h"
#include "model/movement_figures.h"
#include "model/play_state.h"
#include "model/scenario_state.h"
#include "model/strength_figures.h"
#include "model/supply_levels.h"
#include "model/unit_table.h"

namespace {

// Holds numbers read from a file to the ranges the game accepts. Each row of kRanges pairs a range
// and an action with a function that finds its values in a StoredTables. That function describes
// them as runs of int32 with a start, a count and a stride, so one loop can walk struct fields,
// grids and whole records alike. checkStoredNumbers takes the rows in order, lets findOutside
// count and perhaps clamp the values in place, and logs each row that had any outside. A null
// table yields no runs, so the same rows serve the game's tables and a partial copy.
constexpr std::int32_t kLargeValue = kLargestStoredValue;
constexpr std::int32_t kLargestTurn = kLargestTurnNumber;
// 16777215, the largest value that fits in 24 bits.
constexpr std::int32_t kLargestColour = 0xFFFFFF;

// One field of every record of a table: `field` of `count` records of type Record from `records`.
template <typename Record>
NumberRun column(Record* records, std::size_t count, std::int32_t Record::*field)
{
    // The stride is counted in int32 steps, so a record must be a whole number of them: a record
    // of 40 bytes gives a stride of 10.
    static_assert(sizeof(Record) % 4 == 0);
    return {&(records[0].*field), count, sizeof(Record) / 4};
}

// Every int32 of a record that holds nothing else.
template <typename Record>
NumberRun wholeRecord(Record& record)
{
    // The assertion can check the size only. A member of another type would still have its bytes
    // read, and perhaps clamped, as a number.
    static_assert(sizeof(Record) % 4 == 0);
    return {reinterpret_cast<std::int32_t*>(&record), sizeof(Record) / 4, 1};
}

// The runs a table set holds: nothing when `present` is null.
template <typename Table, typename Make>
std::vector<NumberRun> ifHeld(Table* present, Make make)
{
    // `make` is called only for a table that is there, so the lambdas in the rows can take a
    // reference and need no null test.
    return present != nullptr ? make(*present) : std::vector<NumberRun>{};
}

// The used units of each force, first to last.
std::vector<std::span<CUnitType>> usedUnits(const StoredTables& t)
{
    std::vector<std::span<CUnitType>> forces;
    if (t.units != nullptr) {
        for (int force = 0; force < 2; ++force) {
            // Force 0 starts at the head of the table and force 1 at kUnitsPerForce. Each span
            // ends after the used units, which saves walking the blank ones behind them.
            forces.emplace_back(t.units + force * kUnitsPerForce, static_cast<std::size_t>(t.unitsUsed.units[force]));
        }
    }
    return forces;
}

std::vector<NumberRun> unitFields(const StoredTables& t, std::initializer_list<std::int32_t CUnitType::*> fields)
{
    std::vector<NumberRun> runs;
    // One run per force and field, force by force: two forces and two fields give four runs. This
    // order also decides which value is reported as the first one found.
    for (std::span<CUnitType> units : usedUnits(t)) {
        for (auto field : fields) {
            runs.push_back(column(units.data(), units.size(), field));
        }
    }
    return runs;
}

std::vector<NumberRun> slotCounts(const StoredTables& t)
{
    std::vector<NumberRun> runs;
    for (std::span<CUnitType> units : usedUnits(t)) {
        for (int slot = 0; slot < kSlotsPerUnit; ++slot) {
            // Each count of each slot is a column of its own through the units, so the stride is a
            // whole unit and not a slot.
            for (auto field : {&EquipmentSlot::number, &EquipmentSlot::max, &EquipmentSlot::damage}) {
                runs.push_back({&(units.data()->slots[slot].*field), units.size(), sizeof(CUnitType) / 4});
            }
        }
    }
    return runs;
}

// Both forces' supply grids in table order, each column only as far as the grids reach.
std::vector<NumberRun> supplyGridRuns(const StoredTables& t)
{
    std::vector<NumberRun> runs;
    if (t.forceSupplyGrid == nullptr) {
        return runs;
    }
    // The reach is held to the map, so a wrong corner cannot lead the runs past the end of a grid.
    const int columns = std::clamp(t.supplyGridReach.columns, 0, kMapSize);
    const int rows = std::clamp(t.supplyGridReach.rows, 0, kMapSize);
    // With full reach the two grids are one unbroken block, and a single run covers both.
    if (columns == kMapSize && rows == kMapSize) {
        runs.push_back({t.forceSupplyGrid, 2 * static_cast<std::size_t>(kHexCount), 1});
        return runs;
    }
    for (int force = 0; force < 2; ++force) {
        std::int32_t* grid = t.forceSupplyGrid + static_cast<std::size_t>(force) * kHexCount;
        for (int c = 0; c < columns; ++c) {
            // The rows of a column lie next to each other, hence the stride of 1. The cells left
            // out hold zeros, which the hex supply row accepts, so skipping them loses nothing.
            runs.push_back({grid + hexIndex(c, 0), static_cast<std::size_t>(rows), 1});
        }
    }
    return runs;
}

template <typename Record>
std::vector<NumberRun> fieldsOf(Record* records, std::size_t count, std::initializer_list<std::int32_t Record::*> fields)
{
    std::vector<NumberRun> runs;
    // The null test here lets rows pass a table pointer straight on, whether or not the set holds
    // it.
    if (records != nullptr) {
        for (auto field : fields) {
            runs.push_back(column(records, count, field));
        }
    }
    return runs;
}

std::vector<NumberRun> calendarField(const StoredTables& t, std::initializer_list<std::int32_t ScenarioCalendar::*> fields)
{
    // The calendar is a single record, treated as a table of one.
    return fieldsOf(t.calendar, 1, fields);
}

// The values of a run outside [low, high], brought into range when `clamp`: how many, and the
// first found, added to `found`. Two comparisons per stored value, a few hundred thousand in a
// large game; the count found is compared again by the caller.
struct OutsideValues {
    // Added up over all runs of a row: `first` means something only when `count` is above 0.
    std::size_t count = 0;
    std::int32_t first = 0;
};
// When `clamp` is false the values are only counted and stay as they were read. Both ends of the
// range belong to it.
WITHOUT_COVERAGE_HOOKS void findOutside(const NumberRun& run, std::int32_t low, std::int32_t high, bool clamp, OutsideValues& found)
{
    std::int32_t* value = run.first;
    for (std::size_t i = 0; i < run.count; ++i, value += run.stride) {
        if (*value < low || *value > high) {
            // Must come before the count goes up, since a count of 0 marks the first find, and
            // before the clamp, so that the value reported is the one the file held.
            found.first = found.count == 0 ? *value : found.first;
            ++found.count;
            if (clamp) {
                *value = std::clamp(*value, low, high);
            }
        }
    }
}

// The order of the rows is the order of the log lines, and the first refusing row with a bad value
// supplies the refusal text. To add a kind of field, add a row; checkStoredNumbers needs no
// change.
const StoredNumberRange kRanges[] = {
    // The calendar dates every turn of the game: beyond its ranges the file is no game at all.
    {"calendar turn length", 0, 10, OutOfRange::refuse,
     [](const StoredTables& t) { return calendarField(t, {&ScenarioCalendar::turnLength}); }},
    {"calendar start hour", 0, 23, OutOfRange::refuse,
     [](const StoredTables& t) { return calendarField(t, {&ScenarioCalendar::startHour}); }},
    {"calendar start day", 0, 31, OutOfRange::refuse,
     [](const StoredTables& t) { return calendarField(t, {&ScenarioCalendar::startDay}); }},
    {"calendar start month", 0, 11, OutOfRange::refuse,
     [](const StoredTables& t) { return calendarField(t, {&ScenarioCalendar::startMonth}); }},
    {"calendar start year", 0, 9999, OutOfRange::refuse,
     [](const StoredTables& t) { return calendarField(t, {&ScenarioCalendar::startYear}); }},
    {"calendar turns", 0, kLargestTurn, OutOfRange::refuse,
     [](const StoredTables& t) {
         // Both turns share one row, so the message does not say which of them was outside; when
         // both are, the current turn is the one named.
         return calendarField(t, {&ScenarioCalendar::currentTurn, &ScenarioCalendar::finalTurn});
     }},
    // 0 on, 1 off, 2 do not care: anything else is bytes of another layout read as presets.
    {"designer rule presets", 0, 2, OutOfRange::refuse,
     [](const StoredTables& t) {
         return ifHeld(t.designerRulePresets,
                       [](DesignerRulePresets& p) { return std::vector{NumberRun{p.preset, 16, 1}}; });
     }},
    {"map scale", 0, 11, OutOfRange::refuse,
     [](const StoredTables& t) { return fieldsOf(t.environment, 1, {&ScenarioEnvironment::scale}); }},
    {"climate zone", 0, 2, OutOfRange::refuse,
     [](const StoredTables& t) { return fieldsOf(t.environment, 1, {&ScenarioEnvironment::zone}); }},

    {"equipment slot counts", 0, kLargestItemCount, OutOfRange::clamp, slotCounts},
    {"unit percentages", 0, 100, OutOfRange::clamp,
     [](const StoredTables& t) { return unitFields(t, {&CUnitType::proficiency, &CUnitType::readiness}); }},
    // Transport reaches twice the foot troops when the unit carries more than it needs.
    {"unit transport percent", 0, kMostTransportPercent, OutOfRange::clamp,
     [](const StoredTables& t) { return unitFields(t, {&CUnitType::transportPercent}); }},
    // Supply fills above 100 in play: a game saved then keeps it.
    {"unit supply", 0, kMostUnitSupply, OutOfRange::clamp,
     [](const StoredTables& t) { return unitFields(t, {&CUnitType::supply}); }},
    // Movement, lift and the arrival turn or event of a reinforcement (events are 0..10,000).
    {"unit movement and arrival", 0, kLargeValue, OutOfRange::clamp,
     [](const StoredTables& t) {
         // Four unrelated fields share this row because their range is the same; a negative value
         // in any of them becomes 0.
         return unitFields(t, {&CUnitType::movementLeft, &CUnitType::fullMovement, &CUnitType::liftUsed,
                               &CUnitType::entry});
     }},
    {"unit emphasis", 0, 2, OutOfRange::clamp,
     [](const StoredTables& t) { return unitFields(t, {&CUnitType::emphasis}); }},
    {"unit replacement priority", 0, 5, OutOfRange::clamp,
     [](const StoredTables& t) { return unitFields(t, {&CUnitType::replacementPriority}); }},
    {"unit maximum range", -1, kLargeValue, OutOfRange::clamp,
     [](const StoredTables& t) { return unitFields(t, {&CUnitType::maxRange}); }},
    {"force proficiency and supply", 0, 100, OutOfRange::clamp,
     [](const StoredTables& t) { return fieldsOf(t.forces, 2, {&ForceRecord::proficiency, &ForceRecord::supply}); }},
    {"force variables", -kLargeValue, kLargeValue, OutOfRange::clamp,
     [](const StoredTables& t) {
         // The range reaches equally far below zero, so negative variables are kept. The record is
         // walked whole, so a new int32 member is covered without a change here.
         return ifHeld(t.forceVariables, [](ForceVariables& v) { return std::vector{wholeRecord(v)}; });
     }},
    {"event numbers", -kLargeValue, kLargeValue, OutOfRange::clamp,
     [](const StoredTables& t) {
         // Every record of the event table is checked, whether or not an event is defined in it.
         return fieldsOf(t.events, kEventCount, {&EventRecord::value, &EventRecord::turn, &EventRecord::variable});
     }},
    {"event chance", 0, 100, OutOfRange::clamp,
     [](const StoredTables& t) { return fieldsOf(t.events, kEventCount, {&EventRecord::chance}); }},
    {"supply point strength", 0, kLargeValue, OutOfRange::clamp,
     [](const StoredTables& t) {
         // Both forces' points are taken as one flat table, force 0 first.
         return fieldsOf(t.supplyPoints, 2 * kSupplyPointsPerForce, {&SupplyPoint::supply});
     }},
    {"hex supply", -kLargeValue, kLargeValue, OutOfRange::clamp, supplyGridRuns},
    {"replacement pools", 0, kLargeValue, OutOfRange::clamp,
     [](const StoredTables& t) {
         // Walks every int32 of every node for both forces, starting at `available`. That holds
         // only while `available` is the first member and the nodes contain nothing but int32;
         // otherwise the run would start late and pass the end.
         return ifHeld(t.replacementPools, [](ReplacementNode& pools) {
             return std::vector{NumberRun{&pools.available, 2 * kEquipmentTypeCount * sizeof(ReplacementNode) / 4, 1}};
         });
     }},
    {"weather", -kLargeValue, kLargeValue, OutOfRange::clamp,
     [](const StoredTables& t) {
         // Wind direction is left out here because it has a narrower range and a row of its own.
         auto runs = fieldsOf(t.zoneWeather, 3,
                              {&ZoneWeather::precipitation, &ZoneWeather::temperature, &ZoneWeather::visibility});
         // Either wind table may be null; fieldsOf then returns nothing and the loop goes on.
         for (ZoneWind* wind : {t.zoneWind, t.zoneWindBefore}) {
             auto more = fieldsOf(wind, 3, {&ZoneWind::deltaT});
             runs.insert(runs.end(), more.begin(), more.end());
         }
         // This run is built directly from the pointer, without fieldsOf, so it needs its own null
         // test.
         if (t.zoneNextClouds != nullptr) {
             runs.push_back({t.zoneNextClouds, 3, 1});
         }
         return runs;
     }},
    // Six hexsides, 8 calm.
    {"wind direction", 0, 8, OutOfRange::clamp,
     [](const StoredTables& t) {
         // The present and the earlier wind are held to the same directions and reported together
         // under one kind.
         auto runs = fieldsOf(t.zoneWind, 3, {&ZoneWind::direction});
         auto before = fieldsOf(t.zoneWindBefore, 3, {&ZoneWind::direction});
         runs.insert(runs.end(), before.begin(), before.end());
         return runs;
     }},
    {"scenario switches", 0, 1, OutOfRange::clamp,
     [](const StoredTables& t) {
         auto runs = fieldsOf(t.variables, 1, {&ScenarioVariables::scenarioIsOver, &ScenarioVariables::ceaseFire});
         // The options are pushed as a plain run of 20 values, so the null test has to be made
         // here.
         if (t.gameOptions != nullptr) {
             runs.push_back({t.gameOptions->option, 20, 1});
         }
         return runs;
     }},
    // Divisors: never 0.
    {"dividers and road cost", 1, kLargeValue, OutOfRange::clamp,
     [](const StoredTables& t) {
         // The low end does the work: a stored 0 or a negative value becomes 1 before anything
         // divides by it.
         return fieldsOf(t.variables, 1,
                         {&ScenarioVariables::attritionDivider, &ScenarioVariables::navalAttritionDivider,
                          &ScenarioVariables::roadCost});
     }},
    // 0: worked out again from the units when first needed.
    {"strength scale", 0, kLargeValue, OutOfRange::clamp,
     [](const StoredTables& t) { return ifHeld(t.strengthScale, [](std::int32_t& v) { return std::vector{NumberRun{&v, 1, 1}}; }); }},
    {"scenario rates", 0, kLargeValue, OutOfRange::clamp,
     [](const StoredTables& t) {
         using V = ScenarioVariables;
         // Unlike the divisors above, these may be 0, so only negative or very large values
         // change.
         return fieldsOf(t.variables, 1,
                         {&V::maxRoundsPerBattle, &V::AAALethalityRate, &V::engineeringRate, &V::hexConversionRate,
                          &V::entrenchmentRate, &V::combatDensityRate, &V::supplyMovementRate,
                          &V::supplyReadinessRate, &V::newMudRulesScalar});
     }},
    {"event engine variable", -kLargeValue, kLargeValue, OutOfRange::clamp,
     [](const StoredTables& t) { return fieldsOf(t.variables, 1, {&ScenarioVariables::eventEngineVariable}); }},
    {"force start values", 0, 2000000000, OutOfRange::clamp,
     [](const StoredTables& t) { return ifHeld(t.forceStartValue, [](std::int32_t& v) { return std::vector{NumberRun{&v, 2, 1}}; }); }},
    {"unit colours", 0, kLargestColour, OutOfRange::clamp,
     [](const StoredTables& t) {
         // All sets are walked as one block of int32, so mainBackground must stay the first member
         // and each member an int32. A stored -1 becomes 0, and 16777216 becomes 16777215.
         return ifHeld(t.unitColorSets, [](UnitColorSet& sets) {
             return std::vector{NumberRun{&sets.mainBackground, kUnitColorSetCount * sizeof(UnitColorSet) / 4, 1}};
         });
     }},
};

}  // namespace

// The rows are a constant array that lives as long as the program, so the span may be kept.
std::span<const StoredNumberRange> storedNumberRanges()
{
    return kRanges;
}

// The pointers lead into the live tables and own nothing, so a check on this set clamps the game's
// values directly. The used units and the supply grid reach keep their defaults, which cover the
// full tables.
StoredTables gameStoredTables()
{
    StoredTables t;
    t.calendar = &scenarioCalendar;
    t.environment = &scenarioEnvironment;
    t.designerRulePresets = &designerRulePresets;
    t.units = unitTable;
    t.forces = forceNames;
    t.forceVariables = &forceVariables;
    t.events = eventTable;
    // Tables with one part per force are handed over by their first element, as the flat blocks
    // the rows expect.
    t.supplyPoints = &supplyPoints[0][0];
    t.forceSupplyGrid = &forceSupplyGrid[0][0];
    t.replacementPools = &replacementPools[0][0];
    t.zoneWeather = zoneWeather;
    t.zoneWind = zoneWind;
    t.zoneWindBefore = zoneWindBefore;
    t.zoneNextClouds = zoneNextClouds;
    t.variables = &scenarioVariables;
    t.gameOptions = &gameOptions;
    t.strengthScale = &strengthScale;
    t.forceStartValue = forceStartValue;
    t.unitColorSets = unitColorSets;
    return t;
}

bool checkStoredNumbers(std::string_view category, const StoredTables& tables, std::string* refusal)
{
    // Turns false at the first refusing row, but the loop still runs to the end. The remaining
    // kinds are then logged and clamped as well, and a refusal undoes none of the clamping.
    bool trusted = true;
    for (const StoredNumberRange& range : kRanges) {
        // Fresh for each row, so count and first value cover all runs of one kind and nothing from
        // the kind before.
        OutsideValues found;
        for (const NumberRun& run : range.runs(tables)) {
            findOutside(run, range.low, range.high, range.action == OutOfRange::clamp, found);
        }
        const std::size_t outside = found.count;
        const std::int32_t firstFound = found.first;
        // A kind with every value in range leaves no log line.
        if (outside == 0) {
            continue;
        }
        // Copied to a string because a string_view need not end in a null character, which %s
        // relies on.
        const std::string kind(range.kind);
        char line[240];
        if (range.action == OutOfRange::clamp) {
            // Three slot counts too high, the first 120000, give "equipment slot counts out of
            // range (0 to 99999): 3 values brought into range, the first 120000". snprintf cuts a
            // longer text to fit the buffer.
            std::snprintf(line, sizeof line, "%s out of range (%d to %d): %zu value%s brought into range, the first %d",
                          kind.c_str(), range.low, range.high, outside, outside == 1 ? "" : "s", firstFound);
        } else {
            // For a refused kind only the first value is named; how many more there were is not
            // logged.
            std::snprintf(line, sizeof line, "%s out of range (%d to %d): %d refused", kind.c_str(), range.low,
                          range.high, firstFound);
            // `trusted` is still true only at the first refusing kind, so later ones cannot
            // replace its reason. The test must therefore stand before the flag is cleared.
            if (trusted && refusal != nullptr) {
                *refusal = kind + " " + std::to_string(firstFound) + " is out of range " + std::to_string(range.low) +
                           " to " + std::to_string(range.high);
            }
            trusted = false;
        }
        gameHost().logLine(category, line);
    }
    return trusted;
}

bool checkStoredNumbers(std::string_view category)
{
    // No refusal text is passed on, so the reason for a false result is found in the log alone.
    return checkStoredNumbers(category, gameStoredTables());
}
