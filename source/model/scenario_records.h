// Scenario-wide records as game files store them: events, places, supply points, replacement
// pools, forces, calendar, environment, rule variables and rule switches.
#pragma once

#include <cstddef>
#include <cstdint>

#include "equipment/equipment_record.h"
#include "model/unit_record.h"

constexpr int kEventCount = 10000;
constexpr int kNoEvent = 10000;
constexpr int kPlaceCount = 4000;
constexpr int kNoPlace = 4000;
constexpr int kSupplyPointsPerForce = 499;
constexpr int kUnitColorSetCount = 110;
constexpr int kTheaterOptionsPerForce = 64;

// Event states (EventRecord::state).
enum EventState : int {
    kEventFiresNow = 2,     // fires unconditionally in the current processing
    kEventScheduled = 3,    // armed: a dependent event waiting for its turn
    kEventEnabled = 4,      // armed
    kEventExecuted = 5,
    kEventCancelled = 6,
    kEventStrikePending = 7,  // nuclear strike for the next combat phase
};

// One scenario event, 180 bytes.
struct EventRecord {
    std::int32_t trigger;      // 0..15, 0 = no trigger
    std::int32_t column;
    std::int32_t row;
    std::int32_t value;
    std::int32_t contingency;  // event this one depends on; 10,000 = none
    std::int32_t turn;         // turn of a turn trigger, else the delay
    std::int32_t chance;       // percent
    std::int32_t variable;     // width of the random range added to turn or delay
    std::int32_t state;        // kept by the event engine
    std::int32_t effect;       // 0..73, 0 = no effect
    std::int32_t engine40;     // kept by the event engine
    std::int32_t engine44;     // kept by the event engine; 1,999 when cleared
    char news[132];
};
static_assert(sizeof(EventRecord) == 180);
static_assert(offsetof(EventRecord, contingency) == 16);
static_assert(offsetof(EventRecord, effect) == 36);
static_assert(offsetof(EventRecord, engine44) == 44);
static_assert(offsetof(EventRecord, news) == 48);

// One place name, 36 bytes; a slot is used when its name is not empty.
struct PlaceRecord {
    std::int32_t column;  // 999 in a cleared slot
    std::int32_t row;
    char name[28];
};
static_assert(sizeof(PlaceRecord) == 36);
static_assert(offsetof(PlaceRecord, name) == 8);

// One supply point, 12 bytes; column 999 marks a free entry.
struct SupplyPoint {
    std::int32_t column;
    std::int32_t row;
    std::int32_t supply;
};
static_assert(sizeof(SupplyPoint) == 12);

// The replacement pool of one force for one equipment type, 20 bytes.
struct ReplacementNode {
    std::int32_t available;
    std::int32_t rate;
    std::int32_t start;
    std::int32_t end;
    std::int32_t inventory;
};
static_assert(sizeof(ReplacementNode) == 20);

// One force, 64 bytes.
struct ForceRecord {
    char name[52];
    std::int32_t proficiency;
    std::int32_t supply;
    std::int32_t flag;
};
static_assert(sizeof(ForceRecord) == 64);
static_assert(offsetof(ForceRecord, proficiency) == 52);
static_assert(offsetof(ForceRecord, flag) == 60);

// Computer-player thresholds of one force, 24 bytes.
struct AiThresholds {
    std::int32_t early;
    std::int32_t mid;
    std::int32_t late;
    std::int32_t banzaiEarly;
    std::int32_t banzaiMid;
    std::int32_t banzaiLate;
};
static_assert(sizeof(AiThresholds) == 24);

// Counter colours of one colour index, 16 bytes.
struct UnitColorSet {
    std::int32_t mainBackground;
    std::int32_t background;
    std::int32_t foreground;
    std::int32_t numbers;
};
static_assert(sizeof(UnitColorSet) == 16);

struct ScenarioCalendar {
    std::int32_t turnLength;   // 0..10
    std::int32_t startHour;
    std::int32_t startDay;
    std::int32_t startMonth;
    std::int32_t startYear;
    std::int32_t currentTurn;  // 0-based
    std::int32_t finalTurn;    // 0-based
};
static_assert(sizeof(ScenarioCalendar) == 28);
static_assert(offsetof(ScenarioCalendar, currentTurn) == 20);

struct ScenarioEnvironment {
    std::int32_t scale;        // map scale code 0..11
    std::int32_t zone;         // climate zone
    std::int32_t precipitation;
    std::int32_t temperature;
    std::int32_t boundary1;
    std::int32_t boundary2;
};
static_assert(sizeof(ScenarioEnvironment) == 24);

// Weather of one of the three weather zones.
struct ZoneWeather {
    std::int32_t precipitation;
    std::int32_t temperature;
    std::int32_t visibility;
};
static_assert(sizeof(ZoneWeather) == 12);

struct ZoneWind {
    std::int32_t direction;
    std::int32_t deltaT;
};
static_assert(sizeof(ZoneWind) == 8);

struct ScenarioVariables {
    std::int32_t scenarioIsOver;     // while set every unit action is refused
    std::int32_t ceaseFire;
    std::int32_t eventEngineVariable;
    std::int32_t riversAlongEdges;
    std::int32_t attritionDivider;
    std::int32_t maxRoundsPerBattle;
    std::int32_t AAALethalityRate;
    std::int32_t engineeringRate;
    std::int32_t hexConversionRate;
    std::int32_t entrenchmentRate;
    std::int32_t combatDensityRate;
    std::int32_t supplyMovementRate;
    std::int32_t supplyReadinessRate;
    std::int32_t runtime52;          // run-time values, neither stored nor exchanged
    std::int32_t minimumReadiness;   // run-time: the readiness floor (divided and routed units, fire)
    std::int32_t readinessLossDivisor;  // run-time: divides the readiness lost under fire
    std::int32_t roadCost;           // movement points are held multiplied by it
    std::int32_t navalAttritionDivider;
    std::int32_t newMudRulesScalar;
};
static_assert(sizeof(ScenarioVariables) == 76);
static_assert(offsetof(ScenarioVariables, supplyReadinessRate) == 48);
static_assert(offsetof(ScenarioVariables, runtime52) == 52);
static_assert(offsetof(ScenarioVariables, roadCost) == 64);
static_assert(offsetof(ScenarioVariables, newMudRulesScalar) == 72);

// The rule switches saved with the scenario, each 0 or 1.
enum GameOptionRow : int {
    kOptionCommandAndControl = 0,
    kOptionScenarioVariability = 1,
    kOptionFogOfWar = 2,
    kOptionEnvironment = 3,
    kOptionActiveDisengagement = 5,
    kOptionNoBorders = 7,
    kOptionHighSupply = 9,
    kOptionNewFlankingRules = 11,
    kOptionAdvancedRulesOff = 12,  // inverted: 0 = Advanced Rules on
    kOptionNewTurnOrderRules = 13,
    kOptionNewSupplyRules = 14,
    kOptionTrustedPbem = 15,
    kOptionNewBridgeRules = 16,
    kOptionNewMudAndSnowRules = 17,
    kOptionVariableInitiative = 18,
    kOptionNewDensityRules = 19,
};
struct GameOptions {
    std::int32_t option[20];
};
static_assert(sizeof(GameOptions) == 80);

// The designer's preference per advanced rule (0 ON, 1 OFF, 2 DO NOT CARE) and the first
// player's overrides; files store only the 64 bytes of the preferences.
struct DesignerRulePresets {
    std::int32_t preset[16];
    std::uint8_t override_[16];
};
static_assert(offsetof(DesignerRulePresets, override_) == 64);

// One theater option of a force, 140 bytes.
struct TheaterOption {
    char text[132];
    std::int32_t event;   // 10,000 = none
    std::int32_t chosen;  // 1 when the player has marked it
};
static_assert(sizeof(TheaterOption) == 140);
