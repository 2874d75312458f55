// Tests of the default values of the per-force settings and the scenario records.
#include "model/scenario_defaults.h"

#include <gtest/gtest.h>

#include <cstring>

#include "base/game_host.h"
#include "model/scenario_state.h"
#include "support/scenario_builder.h"

namespace {

using zarvonne::test::ScenarioBuilder;

// The reset writes 999 to the first two entries of the point and leaves the third as it was.
TEST(ResetForceHandicaps, ReconstitutionPointKeepsItsValue)
{
    ScenarioBuilder builder;
    forceVariables.reconstitutionPoint[1][0] = 5;
    forceVariables.reconstitutionPoint[1][1] = 6;
    forceVariables.reconstitutionPoint[1][2] = 40;
    resetForceHandicaps();
    EXPECT_EQ(forceVariables.reconstitutionPoint[1][0], 999);
    EXPECT_EQ(forceVariables.reconstitutionPoint[1][1], 999);
    EXPECT_EQ(forceVariables.reconstitutionPoint[1][2], 40);
    EXPECT_EQ(forceVariables.globalRailRepair[0], 1);
}

// The unusual starting values 7, 8 and 9 show that the reset does not write these fields, while
// maxRoundsPerBattle changes from 3 to 99.
TEST(ResetForceSettings, LeavesSupplyScalarsAlone)
{
    ScenarioBuilder builder;
    forceVariables.extendedSupply[0] = 7;
    forceVariables.navalCriticalScalar[1] = 8;
    forceVariables.RFCScalar[0] = 9;
    scenarioVariables.maxRoundsPerBattle = 3;
    resetForceSettings();
    EXPECT_EQ(forceVariables.extendedSupply[0], 7);
    EXPECT_EQ(forceVariables.navalCriticalScalar[1], 8);
    EXPECT_EQ(forceVariables.RFCScalar[0], 9);
    EXPECT_EQ(scenarioVariables.maxRoundsPerBattle, 99);
    EXPECT_EQ(forceVariables.ZOCCost[1], 100);
}

TEST(ResetEventSettings, EmptiesTheaterOptions)
{
    ScenarioBuilder builder;
    // Fills an entry of force 1 first, so that the emptied text and the kNoEvent mark can come
    // only from the reset.
    theaterOptions[1][63] = {"Invade", 12, 1};
    forceVariables.currentTrack[0] = 3;
    resetEventSettings();
    EXPECT_EQ(theaterOptions[1][63].text[0], '\0');
    EXPECT_EQ(theaterOptions[1][63].event, kNoEvent);
    EXPECT_EQ(forceVariables.currentTrack[0], 0);
    EXPECT_EQ(forceVariables.externalPOBias[1], 2);
}

TEST(ResetGameOptions, AdvancedRulesOnAndTheNewRulesOff)
{
    resetGameOptions();
    // Rows 9, 12 and 15 to 19 start switched off, the other rows switched on.
    const int expected[20] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 0, 1, 1, 0, 0, 0, 0, 0};
    for (int row = 0; row < 20; ++row)
        EXPECT_EQ(gameOptions.option[row], expected[row]) << row;
}

TEST(ResetScenarioVariables, RatesAndRunTimeValues)
{
    scenarioVariables.scenarioIsOver = 1;
    resetScenarioVariables();
    EXPECT_EQ(scenarioVariables.scenarioIsOver, 0);
    EXPECT_EQ(scenarioVariables.entrenchmentRate, 100);
    EXPECT_EQ(scenarioVariables.runtime52, 900);
    EXPECT_EQ(scenarioVariables.minimumReadiness, 33);
    EXPECT_EQ(scenarioVariables.readinessLossDivisor, 400);
    EXPECT_EQ(scenarioVariables.roadCost, 1);
    // The rate is a percentage: 150 percent of 10 is 15.
    scenarioVariables.entrenchmentRate = 150;
    EXPECT_EQ(applyEntrenchmentRate(10), 15);
    // A combat density rate below 100 does not reduce the value: 50 leaves 10 at 10, while 200
    // doubles it to 20.
    scenarioVariables.combatDensityRate = 50;
    EXPECT_EQ(applyCombatDensityRate(10), 10);
    scenarioVariables.combatDensityRate = 200;
    EXPECT_EQ(applyCombatDensityRate(10), 20);
}

TEST(EventRecord, ClearedAndDefined)
{
    EventRecord event;
    // Fills the record with a non-zero pattern, so a field that clearEventRecord forgets would not
    // pass as cleared by luck.
    std::memset(&event, 0x55, sizeof event);
    clearEventRecord(event);
    EXPECT_EQ(event.contingency, kNoEvent);
    EXPECT_EQ(event.chance, 100);
    EXPECT_EQ(event.engine44, 1999);
    EXPECT_EQ(eventNews(event), "");
    EXPECT_FALSE(eventIsDefined(event));
    struct Case {
        int trigger, effect;
        bool defined;
    };
    // An event counts as defined when both numbers are in range: triggers 1 and 15 pass while 16
    // and -1 fail, and effects run from 1 to 73. One bad number is enough to reject it.
    const Case cases[] = {{1, 1, true}, {15, 73, true}, {1, 0, false}, {1, 74, false}, {16, 5, false}, {-1, 5, false}};
    for (const Case& c : cases) {
        event.trigger = c.trigger;
        event.effect = c.effect;
        EXPECT_EQ(eventIsDefined(event), c.defined) << c.trigger << "/" << c.effect;
    }
    // The text now has no terminating zero, so eventNews has to stop at its own limit of 131
    // characters.
    std::memset(event.news, 'n', sizeof event.news);
    EXPECT_EQ(eventNews(event).size(), 131u);
}

TEST(ForceName, BoundedAndNeutralOutsideTheForces)
{
    ScenarioBuilder builder;
    // Again no terminating zero: the name is cut at 51 characters instead of running on into the
    // memory behind it.
    std::memset(forceNames[0].name, 'F', sizeof forceNames[0].name);
    EXPECT_EQ(forceName(0).size(), 51u);
    EXPECT_EQ(forceName(1), "Red");
    EXPECT_EQ(forceName(2), "");
}

TEST(ScenarioRates, NavalAttritionScaleNeverDividesByZero)
{
    zarvonne::test::ScenarioBuilder builder;
    // The scale is 1000 divided by the divider in whole numbers, so 3 gives 333. A divider of 0 or
    // below counts as 1 and gives 1000.
    for (auto [divider, scale] : {std::pair{10, 100}, {1000, 1}, {3, 333}, {0, 1000}, {-5, 1000}}) {
        scenarioVariables.navalAttritionDivider = divider;
        EXPECT_EQ(navalAttritionScale(), scale) << divider;
    }
    EXPECT_FALSE(headlessHost().log.empty());
}

}  // namespace
