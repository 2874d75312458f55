// The counter value rows of the unit icon kinds and the two default sets.
#include "options/counter_values.h"

#include "options/player_options.h"

#include <gtest/gtest.h>

namespace {

class CounterValues : public ::testing::Test {
protected:
    void TearDown() override { applyCounterValueDefaults(true); }
};

TEST_F(CounterValues, TheAdvancedSetShowsStackFordingAndEngineeringRows)
{
    applyCounterValueDefaults(false);
    EXPECT_EQ(counterStrengthPairs(1), (CounterStrengthPair{1, 4}));
    EXPECT_EQ(counterStrengthPairs(2), (CounterStrengthPair{101, 104}));
    EXPECT_EQ(counterStrengthPairs(3), (CounterStrengthPair{11, 12}));
    EXPECT_EQ(counterStrengthPairs(4), (CounterStrengthPair{8, 9}));
    EXPECT_TRUE(shellFileOptions.userIcon5);
    EXPECT_FALSE(shellFileOptions.basicDefaults);
}

TEST_F(CounterValues, TheBasicSetRepeatsTheFirstRow_OtherKindsHaveNoPair)
{
    applyCounterValueDefaults(true);
    for (int kind = 1; kind <= 4; ++kind)
        EXPECT_EQ(counterStrengthPairs(kind), (CounterStrengthPair{1, 4})) << kind;
    EXPECT_FALSE(shellFileOptions.userIcon5);
    EXPECT_TRUE(shellFileOptions.basicDefaults);
    for (int kind : {0, 5, 7, -1})
        EXPECT_EQ(counterStrengthPairs(kind), std::nullopt) << kind;
}

TEST_F(CounterValues, APairFollowsThePlayersChoice)
{
    shellFileOptions.userIcons[6] = 113;
    shellFileOptions.userIcons[7] = 20;
    EXPECT_EQ(counterStrengthPairs(4), (CounterStrengthPair{113, 20}));
}

}  // namespace
