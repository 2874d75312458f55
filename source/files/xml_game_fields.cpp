// Attribute tables of the flat elements of the game exchange files.
#include "files/xml_game_fields.h"

#include <iterator>

namespace {

using Calendar = ExchangeField<ScenarioCalendar>;
using Environment = ExchangeField<ScenarioEnvironment>;
using Variables = ExchangeField<ScenarioVariables>;

// A pointer to member lets one row serve whichever calendar record it is applied to: the reader's
// readFields passes its copy of the tables, and an attribute the file leaves out keeps the
// record's value. The keys are the names in the file, so after a renaming the value in files
// already written goes unread.
constexpr Calendar kCalendar[] = {
    {"turnLength", &ScenarioCalendar::turnLength},   {"startHour", &ScenarioCalendar::startHour},
    {"startDay", &ScenarioCalendar::startDay},       {"startMonth", &ScenarioCalendar::startMonth},
    {"startYear", &ScenarioCalendar::startYear},     {"currentTurn", &ScenarioCalendar::currentTurn},
    {"finalTurn", &ScenarioCalendar::finalTurn},
};

// The value is reached as record.*field, so a row compiles only for a std::int32_t member of
// ScenarioEnvironment.
constexpr Environment kEnvironment[] = {
    {"boundary1", &ScenarioEnvironment::boundary1}, {"boundary2", &ScenarioEnvironment::boundary2},
    {"precipitation", &ScenarioEnvironment::precipitation}, {"scale", &ScenarioEnvironment::scale},
    {"temperature", &ScenarioEnvironment::temperature},     {"zone", &ScenarioEnvironment::zone},
};

// The stored fields only: the three run-time values between supplyReadinessRate and roadCost
// are neither saved nor exchanged.
constexpr Variables kVariables[] = {
    {"scenarioIsOver", &ScenarioVariables::scenarioIsOver},
    {"ceaseFire", &ScenarioVariables::ceaseFire},
    {"eventEngineVariable", &ScenarioVariables::eventEngineVariable},
    {"riversAlongEdges", &ScenarioVariables::riversAlongEdges},
    {"attritionDivider", &ScenarioVariables::attritionDivider},
    {"maxRoundsPerBattle", &ScenarioVariables::maxRoundsPerBattle},
    {"AAALethalityRate", &ScenarioVariables::AAALethalityRate},
    {"engineeringRate", &ScenarioVariables::engineeringRate},
    {"hexConversionRate", &ScenarioVariables::hexConversionRate},
    {"entrenchmentRate", &ScenarioVariables::entrenchmentRate},
    {"combatDensityRate", &ScenarioVariables::combatDensityRate},
    {"supplyMovementRate", &ScenarioVariables::supplyMovementRate},
    {"supplyReadinessRate", &ScenarioVariables::supplyReadinessRate},
    {"roadCost", &ScenarioVariables::roadCost},
    {"navalAttritionDivider", &ScenarioVariables::navalAttritionDivider},
    {"newMudRulesScalar", &ScenarioVariables::newMudRulesScalar},
};

// Builds a row from an expression over z, the tables, and i, the zone counted from 0. The lambda
// captures nothing, which is what lets it convert to the plain function pointer of
// ZoneExchangeField; it returns a reference, so one row serves both to get the field and to set
// it.
#define ZONE_FIELD(key, expr) \
    ZoneExchangeField { key, [](const ZoneTablesRef& z, int i) -> std::int32_t& { return expr; } }

// The two wind tables share one record type and differ only in the array, hence the keys with the
// old prefix. For ZONE ID 2 the reader passes zone 1, and the row olddeltaT gives
// windBefore[1].deltaT.
const ZoneExchangeField kZone[] = {
    ZONE_FIELD("precipitation", z.weather[i].precipitation),
    ZONE_FIELD("temperature", z.weather[i].temperature),
    ZONE_FIELD("visibility", z.weather[i].visibility),
    ZONE_FIELD("deltaT", z.wind[i].deltaT),
    ZONE_FIELD("direction", z.wind[i].direction),
    ZONE_FIELD("olddeltaT", z.windBefore[i].deltaT),
    ZONE_FIELD("olddirection", z.windBefore[i].direction),
    ZONE_FIELD("nextClouds", z.nextClouds[i]),
};

// A pointer to member would not do here: the variables are arrays indexed by force, some with a
// second index, and a pointer to member cannot name a single array element. The expression uses v
// for the record and f for the force, 0 or 1.
#define FORCE_FIELD(key, expr) \
    ForceVariableField { key, [](ForceVariables& v, int f) -> std::int32_t& { return expr; } }

// Where a force has several numbers of one kind, each gets its own attribute: for the second force
// f is 1, and globalRailcapLast gives globalRailcap[1][2]. Initial, Current and Last stand for
// second index 0, 1 and 2, as X, Y and Value do for the reconstitution point.
const ForceVariableField kForceVariables[] = {
    FORCE_FIELD("chemicalsUsed", v.chemicalsUsed[f]),
    FORCE_FIELD("chemicalsAvailable", v.chemicalsAvailable[f]),
    FORCE_FIELD("nukesUsed", v.nukesUsed[f]),
    FORCE_FIELD("nukesAvailableInitial", v.nukesAvailable[f][0]),
    FORCE_FIELD("nukesAvailableCurrent", v.nukesAvailable[f][1]),
    FORCE_FIELD("globalRecce", v.globalRecce[f]),
    FORCE_FIELD("globalGuerillas", v.globalGuerillas[f]),
    FORCE_FIELD("globalRailcapInitial", v.globalRailcap[f][0]),
    FORCE_FIELD("globalRailcapCurrent", v.globalRailcap[f][1]),
    FORCE_FIELD("globalRailcapLast", v.globalRailcap[f][2]),
    FORCE_FIELD("globalAircapInitial", v.globalAircap[f][0]),
    FORCE_FIELD("globalAircapCurrent", v.globalAircap[f][1]),
    FORCE_FIELD("globalAircapLast", v.globalAircap[f][2]),
    FORCE_FIELD("globalSeacapInitial", v.globalSeacap[f][0]),
    FORCE_FIELD("globalSeacapCurrent", v.globalSeacap[f][1]),
    FORCE_FIELD("globalSeacapLast", v.globalSeacap[f][2]),
    FORCE_FIELD("newReinforcements", v.newReinforcements[f]),
    FORCE_FIELD("interdiction", v.interdiction[f]),
    FORCE_FIELD("microUnitIcon", v.microUnitIcon[f]),
    FORCE_FIELD("iconTints", v.iconTints[f]),
    FORCE_FIELD("victoryModifications", v.victoryModifications[f]),
    FORCE_FIELD("globalHandicap", v.globalHandicap[f]),
    FORCE_FIELD("globalRailRepair", v.globalRailRepair[f]),
    FORCE_FIELD("globalRailDestruction", v.globalRailDestruction[f]),
    FORCE_FIELD("reconstitutionPointX", v.reconstitutionPoint[f][0]),
    FORCE_FIELD("reconstitutionPointY", v.reconstitutionPoint[f][1]),
    FORCE_FIELD("reconstitutionPointValue", v.reconstitutionPoint[f][2]),
    FORCE_FIELD("roadSupplyRadius", v.roadSupplyRadius[f]),
    FORCE_FIELD("globalAirHandicap", v.globalAirHandicap[f]),
    FORCE_FIELD("forceNBCReadiness", v.forceNBCReadiness[f]),
    FORCE_FIELD("forcePGWMultiplier", v.forcePGWMultiplier[f]),
    FORCE_FIELD("forceElectronicSupport", v.forceElectronicSupport[f]),
    FORCE_FIELD("forceAirRefuel", v.forceAirRefuel[f]),
    FORCE_FIELD("forceNightProficiency", v.forceNightProficiency[f]),
    FORCE_FIELD("externalPOBias", v.externalPOBias[f]),
    FORCE_FIELD("currentTrack", v.currentTrack[f]),
    FORCE_FIELD("forceMoveBias", v.forceMoveBias[f]),
    FORCE_FIELD("forcePestilence", v.forcePestilence[f]),
    FORCE_FIELD("forceCommunication", v.forceCommunication[f]),
    FORCE_FIELD("forceLossIntolerance", v.forceLossIntolerance[f]),
    FORCE_FIELD("ZOCCost", v.ZOCCost[f]),
    FORCE_FIELD("extendedSupply", v.extendedSupply[f]),
    FORCE_FIELD("navalCriticalScalar", v.navalCriticalScalar[f]),
    FORCE_FIELD("RFCScalar", v.RFCScalar[f]),
    FORCE_FIELD("recentAirLosses", v.recentAirLosses[f]),
};
// Stops the build when a row is added or lost by accident. It counts rows only, so a repeated key
// or a wrong index in an expression still compiles.
static_assert(std::size(kForceVariables) == 45);

}  // namespace

// The span refers to the table itself, which lives as long as the program, so a caller may keep
// it.
std::span<const ExchangeField<ScenarioCalendar>> calendarExchangeFields() { return kCalendar; }
std::span<const ExchangeField<ScenarioEnvironment>> environmentExchangeFields() { return kEnvironment; }
std::span<const ExchangeField<ScenarioVariables>> variablesExchangeFields() { return kVariables; }
std::span<const ZoneExchangeField> zoneExchangeFields() { return kZone; }
std::span<const ForceVariableField> forceVariableExchangeFields() { return kForceVariables; }
