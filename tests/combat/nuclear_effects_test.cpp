// Tests of the shared nuclear and chemical rules: yield texts, radius, weather shares, slot
// attrition and contamination.
#include "combat/nuclear_effects.h"

#include <gtest/gtest.h>

#include "model/hex_map.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "support/scenario_builder.h"

namespace {

using namespace zarvonne::test;

// Pins down the nuclear and chemical helpers through exact values where the rule is fixed and
// through ranges where weather or chance plays a part. The text test needs no scenario; the others
// share a builder whose equipment is loaded before each test, and they change the global force,
// terrain and calendar data that the helpers read.
TEST(NuclearYieldText, KilotonsMegatonsAndTheRadius)
{
    struct Case {
        int yield;
        int radius;
        const char* text;
    };
    // The first step lies between 124 and 125. A radius of 5 leaves no trace in the sub-kiloton
    // text, while 3 is appended to the megaton one.
    const Case cases[] = {
        {100, 0, "sub kT"},     {124, 5, "sub kT"},       {125, 0, "1 kT"},
        {2000, 0, "10 kT"},     {12500, 0, "100 kT"},     {12501, 0, "100 kT"},
        {20000, 0, "100 kT"},   {125000, 3, "1 mT, radius 3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nuclearYieldText(c.yield, c.radius), c.text) << c.yield;
}

class NuclearEffects : public ::testing::Test {
protected:
    void SetUp() override { builder.equipScenario(); }
    ScenarioBuilder builder;
};

TEST_F(NuclearEffects, WeatherSharesStayInTheirRanges)
{
    // A column of -1 is off the map and yields a fixed share, which for chemicals is 150 and not
    // 100.
    EXPECT_EQ(nuclearEnvironmentPercent(-1, 0), 100);
    EXPECT_EQ(chemicalEnvironmentPercent(-1, 0), 150);
    for (int c = 0; c < 5; ++c) {
        const int n = nuclearEnvironmentPercent(c, 2);
        EXPECT_GE(n, 100);
        EXPECT_LE(n, 170);
        const int ch = chemicalEnvironmentPercent(c, 2);
        EXPECT_GE(ch, 100);
        EXPECT_LE(ch, 180);
    }
}

TEST_F(NuclearEffects, ProtectionAndReadinessHalveTheAttrition)
{
    CUnitType* unit = builder.addUnit(0, 3, 3);
    forceVariables.forceNBCReadiness[0] = 100;
    const int e = nuclearEnvironmentPercent(3, 3);
    // Evaluated left to right in whole numbers: a share of 170 gives 1000 x 170 / 100 = 1700, then
    // 1700 x 100 / 200 = 850. Dividing the share by 100 first would cut 170 to 1.
    EXPECT_EQ(nuclearAttrition(1000, unit, kEqRifle), 1000 * e / 100 * 100 / 200);
    forceVariables.forceNBCReadiness[0] = -100;  // a damaged file: no division by zero
    EXPECT_GT(nuclearAttrition(1000, unit, kEqRifle), 0);
    forceVariables.chemicalsAvailable[1] = 0;
    EXPECT_GE(chemicalAttrition(1000, unit, kEqTank), 0);
}

TEST_F(NuclearEffects, ContaminationSparesOpenWaterAndWearsOff)
{
    // The water must be in place before the hexes are contaminated, because contaminateHex looks
    // at the terrain.
    builder.feature(4, 4, kFeatureDeepWater).feature(5, 4, kFeatureShallowWater);
    contaminateHex(3, 3);
    contaminateHex(4, 4);
    contaminateHex(5, 4);
    EXPECT_TRUE(isContaminated(3, 3));
    EXPECT_FALSE(isContaminated(4, 4));
    EXPECT_FALSE(isContaminated(5, 4));
    EXPECT_FALSE(isContaminated(-1, 3));
    // A thawed shallow hex that still carries the mark is cleared at once.
    terrainGrid[hexIndex(5, 4)].conditionFlags |= kHexContaminated;
    scenarioCalendar.turnLength = 4;  // one-week turns: 168 hours, land clears often
    rndState = 1;
    int turns = 0;
    // The cap of 200 turns makes a mark that never clears fail the test instead of hanging it. Hex
    // 3,3 starts contaminated, so decay runs at least once for the shallow hex too.
    while (isContaminated(3, 3) && turns < 200) {
        decayContamination();
        ++turns;
    }
    EXPECT_FALSE(isContaminated(5, 4));
    EXPECT_LT(turns, 200);
}

}  // namespace
