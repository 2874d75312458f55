// The flat elements of the game exchange files as tables of attribute names and the fields they
// carry, in the order written; the writer and the reader walk the same rows.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "model/scenario_records.h"
#include "model/scenario_state.h"

template <typename Record>
struct ExchangeField {
    std::string_view key;
    std::int32_t Record::*field;
};

// CALENDAR, ENVIRONMENT and VARIABLES: one attribute per record field.
std::span<const ExchangeField<ScenarioCalendar>> calendarExchangeFields();
std::span<const ExchangeField<ScenarioEnvironment>> environmentExchangeFields();
std::span<const ExchangeField<ScenarioVariables>> variablesExchangeFields();

// The weather tables of the three zones, wherever they live (the game's or a reader's copy).
struct ZoneTablesRef {
    ZoneWeather* weather;
    ZoneWind* wind;
    ZoneWind* windBefore;
    std::int32_t* nextClouds;
};
struct ZoneExchangeField {
    std::string_view key;
    std::int32_t& (*field)(const ZoneTablesRef& zones, int zone);
};
// ZONE after its ID: precipitation .. nextClouds.
std::span<const ZoneExchangeField> zoneExchangeFields();

// FORCE of FORCEVARIABLES after its ID: the 45 per-force variables in record order.
struct ForceVariableField {
    std::string_view key;
    std::int32_t& (*field)(ForceVariables& variables, int force);
};
std::span<const ForceVariableField> forceVariableExchangeFields();
