// Tests of the weather texts: the environment summary and the temperatures of the climate areas.
#include "model/weather_texts.h"

#include <gtest/gtest.h>

#include "engine/weather.h"
#include "model/scenario_state.h"
#include "support/scenario_builder.h"

namespace {

using zarvonne::test::ScenarioBuilder;

TEST(WeatherTexts, SummaryAndZoneTemperatures)
{
    ScenarioBuilder builder(19, 59);
    scenarioEnvironment = ScenarioEnvironment{4, 0, 9, -2, 999, 999};
    EXPECT_EQ(environmentSummaryText(),
              "20 kilometers per hex, northern climate area, no precipitation, frozen 3.");
    scenarioEnvironment.temperature = 2;
    setupWeatherZones();
    EXPECT_EQ(climateTemperaturesText(), "Resulting climate area temperatures: frozen 1, cold.");
    // An event's warming or cooling shifts every zone, held to the ends of the names.
    EXPECT_EQ(climateTemperaturesText(1), "Resulting climate area temperatures: cold, cool.");
    EXPECT_EQ(climateTemperaturesText(-1), "Resulting climate area temperatures: frozen 2, frozen 1.");
    EXPECT_EQ(climateTemperaturesText(-9), "Resulting climate area temperatures: frozen 3, frozen 3.");
}

}  // namespace
