// The ranges of the numbers a game file stores.
#include "files/stored_number_ranges.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "model/formation_figures.h"
#include "base/game_host.h"
#include "model/hex_map.h"
#include "model/movement_figures.h"
#include "model/play_state.h"
#include "model/scenario_state.h"
#include "model/strength_figures.h"
#include "model/supply_levels.h"
#include "model/unit_table.h"

namespace {

constexpr std::int32_t kLargeValue = kLargestStoredValue;
constexpr std::int32_t kLargestTurn = kLargestTurnNumber;
constexpr std::int32_t kLargestColour = 0xFFFFFF;

// One field of every record of a table: `field` of `count` records of type Record from `records`.
template <typename Record>
NumberRun column(Record* records, std::size_t count, std::int32_t Record::*field)
{
    static_assert(sizeof(Record) % 4 == 0);
    return {&(records[0].*field), count, sizeof(Record) / 4};
}

// Every int32 of a record that holds nothing else.
template <typename Record>
NumberRun wholeRecord(Record& record)
{
    static_assert(sizeof(Record) % 4 == 0);
    return {reinterpret_cast<std::int32_t*>(&record), sizeof(Record) / 4, 1};
}

NumberRun one(std::int32_t& value)
{
    return {&value, 1, 1};
}

std::vector<NumberRun> unitFields(std::initializer_list<std::int32_t CUnitType::*> fields)
{
    std::vector<NumberRun> runs;
    for (auto field : fields) {
        runs.push_back(column(unitTable, kUnitCount, field));
    }
    return runs;
}

std::vector<NumberRun> slotCounts()
{
    std::vector<NumberRun> runs;
    for (int slot = 0; slot < kSlotsPerUnit; ++slot) {
        for (auto field : {&EquipmentSlot::number, &EquipmentSlot::max, &EquipmentSlot::damage}) {
            runs.push_back({&(unitTable[0].slots[slot].*field), kUnitCount, sizeof(CUnitType) / 4});
        }
    }
    return runs;
}

template <typename Record, std::size_t N>
std::vector<NumberRun> fieldsOf(Record (&records)[N], std::initializer_list<std::int32_t Record::*> fields)
{
    std::vector<NumberRun> runs;
    for (auto field : fields) {
        runs.push_back(column(records, N, field));
    }
    return runs;
}

const StoredNumberRange kRanges[] = {
    // The calendar dates every turn of the game: beyond its ranges the file is no game at all.
    {"calendar turn length", 0, 10, OutOfRange::refuse, [] { return std::vector{one(scenarioCalendar.turnLength)}; }},
    {"calendar start hour", 0, 23, OutOfRange::refuse, [] { return std::vector{one(scenarioCalendar.startHour)}; }},
    {"calendar start day", 0, 31, OutOfRange::refuse, [] { return std::vector{one(scenarioCalendar.startDay)}; }},
    {"calendar start month", 0, 11, OutOfRange::refuse, [] { return std::vector{one(scenarioCalendar.startMonth)}; }},
    {"calendar start year", 0, 9999, OutOfRange::refuse, [] { return std::vector{one(scenarioCalendar.startYear)}; }},
    {"calendar turns", 0, kLargestTurn, OutOfRange::refuse,
     [] { return std::vector{one(scenarioCalendar.currentTurn), one(scenarioCalendar.finalTurn)}; }},
    // 0 on, 1 off, 2 do not care: anything else is bytes of another layout read as presets.
    {"designer rule presets", 0, 2, OutOfRange::refuse,
     [] { return std::vector{NumberRun{designerRulePresets.preset, 16, 1}}; }},
    {"map scale", 0, 11, OutOfRange::refuse, [] { return std::vector{one(scenarioEnvironment.scale)}; }},
    {"climate zone", 0, 2, OutOfRange::refuse, [] { return std::vector{one(scenarioEnvironment.zone)}; }},

    {"equipment slot counts", 0, kLargestItemCount, OutOfRange::clamp, slotCounts},
    {"unit percentages", 0, 100, OutOfRange::clamp,
     [] { return unitFields({&CUnitType::proficiency, &CUnitType::readiness}); }},
    // Transport reaches twice the foot troops when the unit carries more than it needs.
    {"unit transport percent", 0, kMostTransportPercent, OutOfRange::clamp,
     [] { return unitFields({&CUnitType::transportPercent}); }},
    // Supply fills above 100 in play: a game saved then keeps it.
    {"unit supply", 0, kMostUnitSupply, OutOfRange::clamp, [] { return unitFields({&CUnitType::supply}); }},
    // Movement, lift and the arrival turn or event of a reinforcement (events are 0..10,000).
    {"unit movement and arrival", 0, kLargeValue, OutOfRange::clamp,
     [] { return unitFields({&CUnitType::movementLeft, &CUnitType::fullMovement, &CUnitType::liftUsed, &CUnitType::entry}); }},
    {"unit emphasis", 0, 2, OutOfRange::clamp, [] { return unitFields({&CUnitType::emphasis}); }},
    {"unit replacement priority", 0, 5, OutOfRange::clamp, [] { return unitFields({&CUnitType::replacementPriority}); }},
    {"unit maximum range", -1, kLargeValue, OutOfRange::clamp, [] { return unitFields({&CUnitType::maxRange}); }},
    {"force proficiency and supply", 0, 100, OutOfRange::clamp,
     [] { return fieldsOf(forceNames, {&ForceRecord::proficiency, &ForceRecord::supply}); }},
    {"force variables", -kLargeValue, kLargeValue, OutOfRange::clamp,
     [] { return std::vector{wholeRecord(forceVariables)}; }},
    {"event numbers", -kLargeValue, kLargeValue, OutOfRange::clamp,
     [] { return fieldsOf(eventTable, {&EventRecord::value, &EventRecord::turn, &EventRecord::variable}); }},
    {"event chance", 0, 100, OutOfRange::clamp, [] { return fieldsOf(eventTable, {&EventRecord::chance}); }},
    {"supply point strength", 0, kLargeValue, OutOfRange::clamp,
     [] {
         return std::vector{column(&supplyPoints[0][0], 2 * kSupplyPointsPerForce, &SupplyPoint::supply)};
     }},
    {"hex supply", -kLargeValue, kLargeValue, OutOfRange::clamp,
     [] { return std::vector{NumberRun{&forceSupplyGrid[0][0], 2 * static_cast<std::size_t>(kHexCount), 1}}; }},
    {"replacement pools", 0, kLargeValue, OutOfRange::clamp,
     [] { return std::vector{NumberRun{&replacementPools[0][0].available, sizeof replacementPools / 4, 1}}; }},
    {"weather", -kLargeValue, kLargeValue, OutOfRange::clamp,
     [] {
         auto runs = fieldsOf(zoneWeather, {&ZoneWeather::precipitation, &ZoneWeather::temperature, &ZoneWeather::visibility});
         runs.push_back(column(zoneWind, 3, &ZoneWind::deltaT));
         runs.push_back(column(zoneWindBefore, 3, &ZoneWind::deltaT));
         runs.push_back({zoneNextClouds, 3, 1});
         return runs;
     }},
    // Six hexsides, 8 calm.
    {"wind direction", 0, 8, OutOfRange::clamp,
     [] { return std::vector{column(zoneWind, 3, &ZoneWind::direction), column(zoneWindBefore, 3, &ZoneWind::direction)}; }},
    {"scenario switches", 0, 1, OutOfRange::clamp,
     [] {
         return std::vector{one(scenarioVariables.scenarioIsOver), one(scenarioVariables.ceaseFire),
                            NumberRun{gameOptions.option, 20, 1}};
     }},
    // Divisors: never 0.
    {"dividers and road cost", 1, kLargeValue, OutOfRange::clamp,
     [] {
         return std::vector{one(scenarioVariables.attritionDivider), one(scenarioVariables.navalAttritionDivider),
                            one(scenarioVariables.roadCost)};
     }},
    // 0: worked out again from the units when first needed.
    {"strength scale", 0, kLargeValue, OutOfRange::clamp, [] { return std::vector{one(strengthScale)}; }},
    {"scenario rates", 0, kLargeValue, OutOfRange::clamp,
     [] {
         ScenarioVariables& v = scenarioVariables;
         return std::vector{one(v.maxRoundsPerBattle), one(v.AAALethalityRate), one(v.engineeringRate),
                            one(v.hexConversionRate), one(v.entrenchmentRate), one(v.combatDensityRate),
                            one(v.supplyMovementRate), one(v.supplyReadinessRate), one(v.newMudRulesScalar)};
     }},
    {"event engine variable", -kLargeValue, kLargeValue, OutOfRange::clamp,
     [] { return std::vector{one(scenarioVariables.eventEngineVariable)}; }},
    {"force start values", 0, 2000000000, OutOfRange::clamp, [] { return std::vector{NumberRun{forceStartValue, 2, 1}}; }},
    {"unit colours", 0, kLargestColour, OutOfRange::clamp,
     [] { return std::vector{NumberRun{&unitColorSets[0].mainBackground, sizeof unitColorSets / 4, 1}}; }},
};

}  // namespace

std::span<const StoredNumberRange> storedNumberRanges()
{
    return kRanges;
}

bool checkStoredNumbers(std::string_view category)
{
    bool trusted = true;
    for (const StoredNumberRange& range : kRanges) {
        std::size_t outside = 0;
        for (const NumberRun& run : range.runs()) {
            std::int32_t* value = run.first;
            for (std::size_t i = 0; i < run.count; ++i, value += run.stride) {
                if (*value < range.low || *value > range.high) {
                    ++outside;
                    if (range.action == OutOfRange::clamp) {
                        *value = std::clamp(*value, range.low, range.high);
                    }
                }
            }
        }
        if (outside == 0) {
            continue;
        }
        char line[200];
        std::snprintf(line, sizeof line, "%s out of range (%d to %d): %zu value%s %s", std::string(range.kind).c_str(),
                      range.low, range.high, outside, outside == 1 ? "" : "s",
                      range.action == OutOfRange::clamp ? "brought into range" : "refused");
        gameHost().logLine(category, line);
        trusted = trusted && range.action == OutOfRange::clamp;
    }
    return trusted;
}
