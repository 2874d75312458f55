// The scenario-wide tables of the game state and their few derived tests.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/scenario_records.h"

extern EventRecord eventTable[kEventCount];
extern PlaceRecord placeNames[kPlaceCount];
extern SupplyPoint supplyPoints[2][kSupplyPointsPerForce];
extern ReplacementNode replacementPools[2][kEquipmentTypeCount];
extern ForceRecord forceNames[2];
extern AiThresholds aiThresholds[2];
extern UnitColorSet unitColorSets[kUnitColorSetCount];
extern ScenarioCalendar scenarioCalendar;
extern ScenarioEnvironment scenarioEnvironment;
extern ZoneWeather zoneWeather[3];
extern ZoneWind zoneWind[3];
extern ZoneWind zoneWindBefore[3];
extern std::int32_t zoneNextClouds[3];
// The environment and the three zones' weather, wind and clouds of an empty scenario.
void resetWeatherDefaults();
extern ScenarioVariables scenarioVariables;
extern GameOptions gameOptions;
// Mirror of game option 12 that the rule code tests: non-zero = Advanced Rules off.
extern std::int32_t advancedRulesOff;
// Advanced Rules are off: no fog of war, weather or formation limits, every hex supplied, and
// combat without density limits. The rules ask this rather than reading the word.
bool advancedRulesAreOff();
extern DesignerRulePresets designerRulePresets;
extern TheaterOption theaterOptions[2][kTheaterOptionsPerForce];

// Per-force values; each array is its own stored item, force 1 first.
struct ForceVariables {
    std::int32_t chemicalsUsed[2];
    std::int32_t chemicalsAvailable[2];
    std::int32_t nukesUsed[2];
    std::int32_t nukesAvailable[2][2];         // {initial, current}
    std::int32_t globalRecce[2];
    std::int32_t globalGuerillas[2];
    std::int32_t globalRailcap[2][3];          // {initial, current, last}
    std::int32_t globalAircap[2][3];
    std::int32_t globalSeacap[2][3];
    std::int32_t newReinforcements[2];
    std::int32_t interdiction[2];              // given to hexes the force loses
    std::int32_t microUnitIcon[2];
    std::int32_t iconTints[2];
    std::int32_t victoryModifications[2];
    std::int32_t globalHandicap[2];
    std::int32_t globalRailRepair[2];
    std::int32_t globalRailDestruction[2];
    std::int32_t reconstitutionPoint[2][3];    // {column, row, value}
    std::int32_t roadSupplyRadius[2];
    std::int32_t globalAirHandicap[2];
    std::int32_t forceNBCReadiness[2];
    std::int32_t forcePGWMultiplier[2];
    std::int32_t forceElectronicSupport[2];
    std::int32_t forceAirRefuel[2];
    std::int32_t forceNightProficiency[2];
    std::int32_t externalPOBias[2];
    std::int32_t currentTrack[2];              // objective track 0..4 of the force
    std::int32_t forceMoveBias[2];
    std::int32_t forcePestilence[2];
    std::int32_t forceCommunication[2];
    std::int32_t forceLossIntolerance[2];
    std::int32_t ZOCCost[2];
    std::int32_t extendedSupply[2];
    std::int32_t navalCriticalScalar[2];
    std::int32_t RFCScalar[2];
    std::int32_t recentAirLosses[2];
};
extern ForceVariables forceVariables;

// Defined events: trigger 1..15 and effect 1..73.
bool eventIsDefined(const EventRecord& event);
// The cleared values: contingency 10,000, chance 100, field 44 1,999, everything else 0.
void clearEventRecord(EventRecord& event);
// Every record of the event table cleared as clearEventRecord clears one.
void clearEventTable();

// Texts of the fixed fields, ending at the last byte of the field at the latest.
std::string_view eventNews(const EventRecord& event);
std::string_view placeName(const PlaceRecord& place);
std::string_view forceName(int force);  // empty outside 0..1

// Supply points of either force at exactly this hex.
bool isSupplyPointHex(int column, int row);
// Every slot of both forces becomes column 999, row 999, supply 0.
void clearSupplyPoints();

// value * rate / 100 with the scenario's rates.
std::int64_t applyEntrenchmentRate(std::int64_t value);
int applyEngineeringRate(int value);
int applyAAALethalityRate(int value);
// The density rate applies only when it is above 100.
int applyCombatDensityRate(int value);

// 1000 / navalAttritionDivider, the scale of naval supply costs and fire; a divider of 0 or less
// counts as 1 (and is logged).
int navalAttritionScale();

// The readiness that fire never lowers a unit below (and a routed unit's readiness), and the
// divisor of the readiness a unit loses under fire; a divisor of 0 or less counts as 1.
int readinessUnderFireFloor();
int readinessLossDivisor();

// The folder of the scenario being browsed or played.
const std::string& getActiveScenarioFolder();
void setActiveScenarioFolder(std::string_view path);
