// The counter value rows of the unit icon kinds and the two default sets.
#include "options/counter_values.h"

#include "options/player_options.h"

#include <gtest/gtest.h>

namespace {

// The options live in the shared shellFileOptions, which these tests overwrite. Going back to the
// basic set after each test keeps one test's rows from reaching the next.
class CounterValues : public ::testing::Test {
protected:
    void TearDown() override { applyCounterValueDefaults(true); }
};

TEST_F(CounterValues, TheAdvancedSetShowsStackFordingAndEngineeringRows)
{
    applyCounterValueDefaults(false);
    EXPECT_EQ(counterStrengthPairs(1), (CounterStrengthPair{1, 4}));
    // The second row holds the first row's codes plus 100, which are the stack values of the same
    // two ratings: 1 becomes 101 and 4 becomes 104.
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
    // Pairs exist for kinds 1 to 4 only. Anything outside, negative numbers included, gives no
    // pair instead of reading past the rows.
    for (int kind : {0, 5, 7, -1})
        EXPECT_EQ(counterStrengthPairs(kind), std::nullopt) << kind;
}

TEST_F(CounterValues, APairFollowsThePlayersChoice)
{
    // Row n takes slots 2(n - 1) and 2(n - 1) + 1 of userIcons, so slots 6 and 7 are the pair of
    // kind 4.
    shellFileOptions.userIcons[6] = 113;
    shellFileOptions.userIcons[7] = 20;
    EXPECT_EQ(counterStrengthPairs(4), (CounterStrengthPair{113, 20}));
}

}  // namespace

namespace {

TEST(CounterValueCycle, LeftClicksRunThroughUnitThenStackValuesAndWrap)
{
    struct Case {
        int code;
        int next;
    };
    // Unit codes run from 0 to 22 and stack codes from 100 to 122. A code in the gap, such as 50,
    // moves on to 100; one below 0 or above 122 restarts at 0.
    const Case cases[] = {{0, 1}, {20, 21}, {21, 22}, {22, 100}, {99, 100}, {100, 101}, {121, 122}, {122, 0},
                          // Codes no action produces, from a hand-edited file, come back into the cycle.
                          {123, 0}, {5000, 0}, {-7, 0}, {50, 100}};
    for (const Case& c : cases)
        EXPECT_EQ(nextCounterValueCode(c.code), c.next) << c.code;
}

TEST(CounterValueCycle, MenuItemsMapToUnitThenStackCodes)
{
    EXPECT_EQ(counterValueCodeForMenuItem(0), 0);
    EXPECT_EQ(counterValueCodeForMenuItem(21), 21);
    // Each half of the menu has 22 items, so item 22 is already the first stack value and item 43
    // is 100 + 21 = 121. The menu position equals the code only in the first half.
    EXPECT_EQ(counterValueCodeForMenuItem(22), 100);
    EXPECT_EQ(counterValueCodeForMenuItem(43), 121);
}

TEST(CounterValueCycle, ShortNamesFitTheButtons_UnknownCodesReadAsTheLastStackValue)
{
    struct Case {
        int code;
        const char* caption;
    };
    const Case cases[] = {{0, "Anti-Armor"},           {4, "Defense"},
                          {19, "Bombardment Dfns"},    {21, "Defending Terrain"},
                          {100, "Stack Anti-Armor"},   {118, "Stk Anti-Fortification"},
                          {119, "Stk Bombrdment Dfs"}, {120, "Stack Nuclear"},
                          {121, "Stk Defnding Terrain"}, {22, "Stk Defnding Terrain"},
                          {122, "Stk Defnding Terrain"}, {123, "Stk Defnding Terrain"},
                          {-1, "Stk Defnding Terrain"}};
    for (const Case& c : cases)
        EXPECT_EQ(counterValueShortName(c.code), c.caption) << c.code;
}

TEST_F(CounterValues, ARowSwitchesOnAsRowOnePlusOneAndOffAsItsCopy)
{
    applyCounterValueDefaults(true);
    EXPECT_FALSE(counterRowSwitchedOn(2));
    // Row one is {1, 4} here, so switching row two on writes {1 + 1, 4 + 1} = {2, 5}. Switching it
    // off copies row one again, and whatever the row held before is not brought back.
    toggleCounterRow(2);
    EXPECT_EQ(counterStrengthPairs(2), (CounterStrengthPair{2, 5}));
    EXPECT_TRUE(counterRowSwitchedOn(2));
    EXPECT_FALSE(counterRowSwitchedOn(3));
    toggleCounterRow(2);
    EXPECT_EQ(counterStrengthPairs(2), (CounterStrengthPair{1, 4}));
    EXPECT_FALSE(counterRowSwitchedOn(2));
}

TEST_F(CounterValues, SwitchingOnDoesNotWrap_RowOneEqualToARowSwitchesItOff)
{
    // Rows one and two start equal, so row two counts as off and the toggle adds one to each code.
    // 122 becomes 123 rather than wrapping to 0; the left-click cycle takes 123 back to 0.
    shellFileOptions.userIcons[0] = 122;
    shellFileOptions.userIcons[1] = 21;
    shellFileOptions.userIcons[2] = 122;
    shellFileOptions.userIcons[3] = 21;
    toggleCounterRow(2);
    EXPECT_EQ(counterStrengthPairs(2), (CounterStrengthPair{123, 22}));

    applyCounterValueDefaults(false);
    EXPECT_TRUE(counterRowSwitchedOn(4));
    // No separate on/off flag is kept: a row is on when it differs from row one. Giving row one
    // the values {8, 9} of row four therefore turns row four off without touching it, while row
    // three with {11, 12} stays on.
    shellFileOptions.userIcons[0] = 8;
    shellFileOptions.userIcons[1] = 9;
    EXPECT_FALSE(counterRowSwitchedOn(4));
    EXPECT_TRUE(counterRowSwitchedOn(3));
}

}  // namespace
