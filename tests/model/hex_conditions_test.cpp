// Tests of frozen, muddy and snowy hexes.
#include <gtest/gtest.h>

#include "model/hex_map.h"
#include "model/scenario_state.h"
#include "support/scenario_builder.h"

namespace {

using zarvonne::test::ScenarioBuilder;

// One feature placed on a hex of weather zone 0, the zone's temperature level, and the answers
// expected from the two frozen tests.
struct ConditionCase {
    int feature;
    int level;
    bool riverFrozen;
    bool frozen;
};

TEST(HexConditions, FrozenByFeatureAndTemperature)
{
    // The two tests never both say yes here: rivers and canals answer only to isRiverFrozen, the
    // other features only to isFrozen. The river changes its answer between levels 1 and 2,
    // shallow water between 0 and 1.
    const ConditionCase cases[] = {
        // Water keeps a hex one level milder than its zone: zone levels 0 and 1 give the shallow
        // water hex levels 1 and 2.
        {kFeatureShallowWater, 0, false, true}, {kFeatureShallowWater, 1, false, false},
        {kFeatureRiver, 1, true, false},        {kFeatureRiver, 2, false, false},
        {kFeatureCanal, 0, true, false},        {kFeatureSuperRiver, 0, false, true},
        {kFeatureSuperRiver, 1, false, false},  {kFeatureSuezCanal, 0, false, true},
    };
    for (const ConditionCase& c : cases) {
        ScenarioBuilder builder;
        gameOptions.option[kOptionEnvironment] = 1;
        zoneWeather[0].temperature = c.level;
        builder.feature(4, 4, c.feature);
        EXPECT_EQ(makeHexRef(4, 4).isRiverFrozen(), c.riverFrozen) << c.feature << " at " << c.level;
        EXPECT_EQ(makeHexRef(4, 4).isFrozen(), c.frozen) << c.feature << " at " << c.level;
    }
}

TEST(HexConditions, NoWeatherWithEnvironmentOffOrAdvancedRulesOff)
{
    // Variant 0 turns the environment option off, variant 1 turns the advanced rules off instead,
    // so each switch is shown to be enough alone. Level 0 would freeze shallow water, and the mud
    // and snow flags are set, so the false answers come from the switch.
    for (int variant = 0; variant < 2; ++variant) {
        ScenarioBuilder builder;
        gameOptions.option[kOptionEnvironment] = variant == 0 ? 0 : 1;
        advancedRulesOff = variant == 0 ? 0 : 1;
        zoneWeather[0].temperature = 0;
        builder.feature(4, 4, kFeatureShallowWater).conditionFlags(4, 4, kHexMuddy | kHexSnowy);
        const HexRef hex = makeHexRef(4, 4);
        EXPECT_FALSE(hex.isFrozen());
        EXPECT_FALSE(hex.isMuddy());
        EXPECT_FALSE(hex.isSnowy());
    }
}

TEST(HexConditions, MudAndSnowIgnoreTheNonPlayableMark)
{
    ScenarioBuilder builder;
    gameOptions.option[kOptionEnvironment] = 1;
    builder.conditionFlags(4, 4, kHexMuddy | kHexNonPlayable);
    EXPECT_TRUE(makeHexRef(4, 4).isMuddy());
    EXPECT_FALSE(makeHexRef(4, 4).isSnowy());
    EXPECT_FALSE(makeHexRef(4, 4).isPlayableHex());
    // Column -1 has no hex to read, and the test answers false.
    EXPECT_FALSE(makeHexRef(-1, 4).isMuddy());
}

}  // namespace
