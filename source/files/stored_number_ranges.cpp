// The ranges of the numbers a game file stores.
#include "files/stored_number_ranges.h"

#include <algorithm>
#include <cstdio>

#include "engine/play_state.h"
#include "model/formation_figures.h"
#include "model/game_host.h"
#include "model/hex_map.h"
#include "model/scenario_state.h"
#include "model/strength_figures.h"
#include "model/supply_levels.h"
#include "model/unit_table.h"

namespace {

constexpr std::int32_t kLargeValue = kLargestStoredValue;
constexpr std::int32_t kLargestTurn = kLargestTurnNumber;
constexpr std::int32_t kLargestColour = 0xFFFFFF;

template <typename F>
void eachUnit(F f)
{
    for (int i = 0; i < kUnitCount; ++i) {
        f(unitTable[i]);
    }
}

void eachSlotCount(const NumberVisitor& visit)
{
    eachUnit([&](CUnitType& unit) {
        for (EquipmentSlot& slot : unit.slots) {
            visit(slot.number);
            visit(slot.max);
            visit(slot.damage);
        }
    });
}

void eachForceVariable(const NumberVisitor& visit)
{
    auto* words = reinterpret_cast<std::int32_t*>(&forceVariables);
    for (std::size_t i = 0; i < sizeof forceVariables / 4; ++i) {
        visit(words[i]);
    }
}

void eachEventNumber(const NumberVisitor& visit)
{
    for (EventRecord& event : eventTable) {
        visit(event.value);
        visit(event.turn);
        visit(event.variable);
    }
}

#define EACH(body) [](const NumberVisitor& visit) { body; }

const StoredNumberRange kRanges[] = {
    // The calendar dates every turn of the game: beyond its ranges the file is no game at all.
    {"calendar turn length", 0, 10, OutOfRange::refuse, EACH(visit(scenarioCalendar.turnLength))},
    {"calendar start hour", 0, 23, OutOfRange::refuse, EACH(visit(scenarioCalendar.startHour))},
    {"calendar start day", 0, 31, OutOfRange::refuse, EACH(visit(scenarioCalendar.startDay))},
    {"calendar start month", 0, 11, OutOfRange::refuse, EACH(visit(scenarioCalendar.startMonth))},
    {"calendar start year", 0, 9999, OutOfRange::refuse, EACH(visit(scenarioCalendar.startYear))},
    {"calendar turns", 0, kLargestTurn, OutOfRange::refuse,
     EACH(visit(scenarioCalendar.currentTurn); visit(scenarioCalendar.finalTurn))},
    // 0 on, 1 off, 2 do not care: anything else is bytes of another layout read as presets.
    {"designer rule presets", 0, 2, OutOfRange::refuse, EACH(for (auto& p : designerRulePresets.preset) visit(p))},
    {"map scale", 0, 11, OutOfRange::refuse, EACH(visit(scenarioEnvironment.scale))},
    {"climate zone", 0, 2, OutOfRange::refuse, EACH(visit(scenarioEnvironment.zone))},

    {"equipment slot counts", 0, kLargestItemCount, OutOfRange::clamp, eachSlotCount},
    {"unit percentages", 0, 100, OutOfRange::clamp, EACH(eachUnit([&](CUnitType& u) {
         visit(u.proficiency);
         visit(u.readiness);
         visit(u.supply);
         visit(u.transportPercent);
     }))},
    {"unit movement", 0, kLargeValue, OutOfRange::clamp, EACH(eachUnit([&](CUnitType& u) {
         visit(u.movementLeft);
         visit(u.fullMovement);
         visit(u.liftUsed);
     }))},
    {"unit emphasis", 0, 2, OutOfRange::clamp, EACH(eachUnit([&](CUnitType& u) { visit(u.emphasis); }))},
    {"unit replacement priority", 0, 5, OutOfRange::clamp,
     EACH(eachUnit([&](CUnitType& u) { visit(u.replacementPriority); }))},
    {"unit maximum range", -1, kLargeValue, OutOfRange::clamp, EACH(eachUnit([&](CUnitType& u) { visit(u.maxRange); }))},
    {"unit entry turn", 0, kLargeValue, OutOfRange::clamp, EACH(eachUnit([&](CUnitType& u) {
         if (unitStatus(&u) != kStatusArrivingByEvent) {
             visit(u.entry);
         }
     }))},
    {"force proficiency and supply", 0, 100, OutOfRange::clamp,
     EACH(for (ForceRecord& f : forceNames) { visit(f.proficiency); visit(f.supply); })},
    {"force variables", -kLargeValue, kLargeValue, OutOfRange::clamp, eachForceVariable},
    {"event numbers", -kLargeValue, kLargeValue, OutOfRange::clamp, eachEventNumber},
    {"event chance", 0, 100, OutOfRange::clamp, EACH(for (EventRecord& e : eventTable) visit(e.chance))},
    {"supply point strength", 0, kLargeValue, OutOfRange::clamp,
     EACH(for (auto& force : supplyPoints) for (SupplyPoint& p : force) visit(p.supply))},
    {"hex supply", -kLargeValue, kLargeValue, OutOfRange::clamp,
     EACH(for (auto& force : forceSupplyGrid) for (std::int32_t& v : force) visit(v))},
    {"replacement pools", 0, kLargeValue, OutOfRange::clamp, EACH(for (auto& force : replacementPools) for (ReplacementNode& n : force) {
         visit(n.available);
         visit(n.rate);
         visit(n.start);
         visit(n.end);
         visit(n.inventory);
     })},
    {"weather", -kLargeValue, kLargeValue, OutOfRange::clamp, EACH(for (int z = 0; z < 3; ++z) {
         visit(zoneWeather[z].precipitation);
         visit(zoneWeather[z].temperature);
         visit(zoneWeather[z].visibility);
         visit(zoneWind[z].deltaT);
         visit(zoneWindBefore[z].deltaT);
         visit(zoneNextClouds[z]);
     })},
    // Six hexsides, 8 calm.
    {"wind direction", 0, 8, OutOfRange::clamp, EACH(for (int z = 0; z < 3; ++z) {
         visit(zoneWind[z].direction);
         visit(zoneWindBefore[z].direction);
     })},
    {"scenario switches", 0, 1, OutOfRange::clamp,
     EACH(visit(scenarioVariables.scenarioIsOver); visit(scenarioVariables.ceaseFire);
          for (auto& o : gameOptions.option) visit(o))},
    // Divisors: never 0.
    {"dividers and road cost", 1, kLargeValue, OutOfRange::clamp,
     EACH(visit(scenarioVariables.attritionDivider); visit(scenarioVariables.navalAttritionDivider);
          visit(scenarioVariables.roadCost))},
    // 0: worked out again from the units when first needed.
    {"strength scale", 0, kLargeValue, OutOfRange::clamp, EACH(visit(strengthScale))},
    {"scenario rates", 0, kLargeValue, OutOfRange::clamp, EACH({
         visit(scenarioVariables.maxRoundsPerBattle);
         visit(scenarioVariables.AAALethalityRate);
         visit(scenarioVariables.engineeringRate);
         visit(scenarioVariables.hexConversionRate);
         visit(scenarioVariables.entrenchmentRate);
         visit(scenarioVariables.combatDensityRate);
         visit(scenarioVariables.supplyMovementRate);
         visit(scenarioVariables.supplyReadinessRate);
         visit(scenarioVariables.newMudRulesScalar);
     })},
    {"event engine variable", -kLargeValue, kLargeValue, OutOfRange::clamp,
     EACH(visit(scenarioVariables.eventEngineVariable))},
    {"force start values", 0, 2000000000, OutOfRange::clamp, EACH(visit(forceStartValue[0]); visit(forceStartValue[1]))},
    {"unit colours", 0, kLargestColour, OutOfRange::clamp, EACH(for (UnitColorSet& c : unitColorSets) {
         visit(c.mainBackground);
         visit(c.background);
         visit(c.foreground);
         visit(c.numbers);
     })},
};

#undef EACH

}  // namespace

std::span<const StoredNumberRange> storedNumberRanges()
{
    return kRanges;
}

bool checkStoredNumbers(std::string_view category)
{
    bool trusted = true;
    for (const StoredNumberRange& range : kRanges) {
        int outside = 0;
        range.forEach([&](std::int32_t& value) {
            if (value < range.low || value > range.high) {
                ++outside;
                if (range.action == OutOfRange::clamp) {
                    value = std::clamp(value, range.low, range.high);
                }
            }
        });
        if (outside == 0) {
            continue;
        }
        char line[200];
        std::snprintf(line, sizeof line, "%s out of range (%d to %d): %d value%s %s", std::string(range.kind).c_str(),
                      range.low, range.high, outside, outside == 1 ? "" : "s",
                      range.action == OutOfRange::clamp ? "brought into range" : "refused");
        gameHost().logLine(category, line);
        trusted = trusted && range.action == OutOfRange::clamp;
    }
    return trusted;
}
