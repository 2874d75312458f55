// Tests of the spotting queries: what a side has spotted and identified, and where the fog lifts.
#include "model/hex_spotting.h"

#include <gtest/gtest.h>

#include "model/program_state.h"
#include "model/scenario_state.h"
#include "support/scenario_builder.h"

namespace {

using namespace zarvonne::test;

struct FogOfWar {
    ScenarioBuilder builder;
    FogOfWar()
    {
        builder.equipScenario();
        gameOptions.option[kOptionFogOfWar] = 1;
    }
};

TEST(HexSpotting, TestsAnswerTrueOutsidePlayAfterTheGameAndOffTheMap)
{
    FogOfWar fog;
    EXPECT_FALSE(hexSpottedState(4, 4, 0));
    EXPECT_FALSE(hexIdentifiedBySide(4, 4, 0));
    EXPECT_TRUE(hexSpottedState(-1, 4, 0));
    scenarioVariables.scenarioIsOver = 1;
    EXPECT_TRUE(hexIdentifiedBySide(4, 4, 0));
    scenarioVariables.scenarioIsOver = 0;
    programState = kStateForceEditor;
    EXPECT_TRUE(hexSpottedState(4, 4, 0));
}

}  // namespace
