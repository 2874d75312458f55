// The completeness word: bit positions, critical bits and the summary text.
#include "files/scenario_completeness.h"

#include <gtest/gtest.h>

TEST(ScenarioCompleteness, EmptyScenarioIsCritical)
{
    // no units, no formations, no supply points on the map
    ScenarioCompletenessFacts facts;
    for (int force = 0; force < 2; ++force) {
        facts.noFormationWithLiveUnit[force] = true;
        facts.noLiveUnit[force] = true;
        facts.noSupplyPointOnMap[force] = true;
        facts.formationObjectiveMissing[force] = true;
    }
    const std::uint32_t word = scenarioFlagWordFromFacts(facts);
    EXPECT_EQ(word, 0x0000F0F0u);  // bits 4-7 and 12-15; 8-11 stay clear
    EXPECT_EQ(scenarioSummaryKey(word), "SCENARIO_INVALID_STRING");
}

TEST(ScenarioCompleteness, EveryFactHasItsOwnBitAndCaution)
{
    ScenarioCompletenessFacts facts;
    facts.defaultCalendar = true;
    facts.liveUnitNotDeployed[1] = true;
    facts.fullSizeMapBoundaries = true;
    facts.badEventCombination = true;
    const std::uint32_t word = scenarioFlagWordFromFacts(facts);
    EXPECT_EQ(word, (1u << 1) | (1u << 11) | (1u << 20) | (1u << 24));
    ASSERT_EQ(scenarioCautions().size(), 25u);
    EXPECT_EQ(scenarioCautions()[11].textKey, "UNITS_DEPLOYED1_CAUTION");
    EXPECT_EQ(scenarioCautions()[24].textKey, "BAD_EVENTS_CAUTION");
    for (const ScenarioCaution& c : scenarioCautions()) {
        EXPECT_EQ(c.critical, ((kCriticalScenarioFlags >> c.bit) & 1) != 0) << c.textKey;
    }
}

TEST(ScenarioCompleteness, SummaryFollowsTheWorstBit)
{
    EXPECT_EQ(scenarioSummaryKey(0), "SCENARIO_VALID_STRING");
    EXPECT_EQ(scenarioSummaryKey(1u << 18), "SCENARIO_FLAKEY_STRING");  // no events: optional
    EXPECT_EQ(scenarioSummaryKey((1u << 18) | (1u << 24)), "SCENARIO_INVALID_STRING");
}
