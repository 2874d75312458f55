// The scenario-wide tables of the game state and their few derived tests.
#include "model/scenario_state.h"

#include <algorithm>
#include <cstring>

#include "base/game_host.h"
#include "base/text_helpers.h"

EventRecord eventTable[kEventCount];
PlaceRecord placeNames[kPlaceCount];
SupplyPoint supplyPoints[2][kSupplyPointsPerForce];
ReplacementNode replacementPools[2][kEquipmentTypeCount];
ForceRecord forceNames[2];
AiThresholds aiThresholds[2];
UnitColorSet unitColorSets[kUnitColorSetCount];
ScenarioCalendar scenarioCalendar;
ScenarioEnvironment scenarioEnvironment;
ZoneWeather zoneWeather[3];
ZoneWind zoneWind[3];
ZoneWind zoneWindBefore[3];
std::int32_t zoneNextClouds[3];
ScenarioVariables scenarioVariables;
GameOptions gameOptions;
std::int32_t advancedRulesOff;
// Until a scenario says otherwise no rule has a preset ("do not care").
DesignerRulePresets designerRulePresets = {{2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}, {}};
TheaterOption theaterOptions[2][kTheaterOptionsPerForce];
ForceVariables forceVariables;

namespace {
std::string activeScenarioFolder;
}

bool eventIsDefined(const EventRecord& event)
{
    return event.trigger >= 1 && event.trigger <= 15 && event.effect >= 1 && event.effect <= 73;
}

namespace {
// The fields of a cleared event that are not zero.
void setClearedEventFields(EventRecord& event)
{
    event.contingency = kNoEvent;
    event.chance = 100;
    event.engine44 = 1999;
}
}  // namespace

void clearEventRecord(EventRecord& event)
{
    std::memset(&event, 0, sizeof event);
    setClearedEventFields(event);
}

void clearEventTable()
{
    // One fill for the whole table: a fill per record costs a call each, for every load.
    std::memset(eventTable, 0, sizeof eventTable);
    for (EventRecord& event : eventTable) {
        setClearedEventFields(event);
    }
}

std::string_view eventNews(const EventRecord& event)
{
    return boundedText(event.news, sizeof event.news);
}

std::string_view placeName(const PlaceRecord& place)
{
    return boundedText(place.name, sizeof place.name);
}

std::string_view forceName(int force)
{
    if (force < 0 || force > 1)
        return {};
    return boundedText(forceNames[force].name, sizeof forceNames[force].name);
}

bool isSupplyPointHex(int column, int row)
{
    for (const auto& force : supplyPoints)
        for (const SupplyPoint& point : force)
            if (point.column == column && point.row == row)
                return true;
    return false;
}

void resetWeatherDefaults()
{
    scenarioEnvironment = ScenarioEnvironment{};
    for (int zone = 0; zone < 3; ++zone) {
        zoneWeather[zone] = ZoneWeather{};
        zoneWind[zone] = ZoneWind{};
        zoneWindBefore[zone] = ZoneWind{};
        zoneNextClouds[zone] = 0;
    }
}

void clearSupplyPoints()
{
    for (auto& force : supplyPoints)
        for (SupplyPoint& point : force)
            point = {999, 999, 0};
}

std::int64_t applyEntrenchmentRate(std::int64_t value)
{
    return value * scenarioVariables.entrenchmentRate / 100;
}

int applyEngineeringRate(int value)
{
    return value * scenarioVariables.engineeringRate / 100;
}

int applyAAALethalityRate(int value)
{
    return value * scenarioVariables.AAALethalityRate / 100;
}

int applyCombatDensityRate(int value)
{
    if (scenarioVariables.combatDensityRate <= 100)
        return value;
    return value * scenarioVariables.combatDensityRate / 100;
}

int navalAttritionScale()
{
    const int divider = scenarioVariables.navalAttritionDivider;
    if (divider <= 0) {
        // A file may hold 0 here; the rules that scale naval costs must not divide by it.
        gameHost().logLine("Supply   :", "Naval attrition divider " + std::to_string(divider) + " taken as 1");
        return 1000;
    }
    return 1000 / divider;
}

bool advancedRulesAreOff()
{
    return advancedRulesOff != 0;
}

int readinessUnderFireFloor()
{
    return scenarioVariables.minimumReadiness;
}

int readinessLossDivisor()
{
    // A damaged scenario may hold 0 here; readiness under fire must not divide by it.
    return std::max(1, static_cast<int>(scenarioVariables.readinessLossDivisor));
}

const std::string& getActiveScenarioFolder()
{
    return activeScenarioFolder;
}

void setActiveScenarioFolder(std::string_view path)
{
    activeScenarioFolder.assign(path);
}
