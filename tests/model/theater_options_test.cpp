// The theater option lists: added in order, removed without gaps, tidied when events go.
#include "model/theater_options.h"

#include <gtest/gtest.h>

#include <string>

#include "model/scenario_state.h"

namespace {

class TheaterOptionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (auto& list : theaterOptions)
            for (TheaterOption& option : list)
                option = TheaterOption{{}, kNoEvent, 0};
        for (EventRecord& event : eventTable)
            event = EventRecord{};
    }
    static std::string textAt(int force, int slot) { return theaterOptions[force][slot].text; }
};

TEST_F(TheaterOptionsTest, AddsInOrderAndRefusesAFullList)
{
    addTheaterOption(1, "Landing at dawn", 7);
    addTheaterOption(1, "Hold the bridges", 8);
    EXPECT_EQ(countTheaterOptions(1), 2);
    EXPECT_EQ(countTheaterOptions(0), 0);
    EXPECT_EQ(textAt(1, 0), "Landing at dawn");
    EXPECT_EQ(theaterOptions[1][1].event, 8);
    EXPECT_EQ(theaterOptions[1][1].flag, 0);

    for (int i = 2; i < kTheaterOptionsPerForce; ++i)
        addTheaterOption(1, "Option " + std::to_string(i), i);
    addTheaterOption(1, "One too many", 99);
    EXPECT_EQ(countTheaterOptions(1), kTheaterOptionsPerForce);
    EXPECT_EQ(textAt(1, kTheaterOptionsPerForce - 1), "Option 63");

    addTheaterOption(2, "No such force", 1);
    addTheaterOption(-1, "No such force", 1);
    EXPECT_EQ(countTheaterOptions(0), 0);
}

TEST_F(TheaterOptionsTest, ShortensALongText)
{
    addTheaterOption(0, std::string(90, 'x'), 3);
    EXPECT_EQ(textAt(0, 0), std::string(67, 'x') + "...");
}

TEST_F(TheaterOptionsTest, RemovingMovesTheRestUp)
{
    addTheaterOption(0, "A", 1);
    addTheaterOption(0, "B", 2);
    addTheaterOption(0, "A", 3);
    addTheaterOption(0, "C", 4);
    removeTheaterOption(0, "A");
    ASSERT_EQ(countTheaterOptions(0), 2);
    EXPECT_EQ(textAt(0, 0), "B");
    EXPECT_EQ(textAt(0, 1), "C");
    EXPECT_EQ(theaterOptions[0][2].event, kNoEvent);
    removeTheaterOption(1, "B");  // the other force's list is its own
    EXPECT_EQ(countTheaterOptions(0), 2);
}

TEST_F(TheaterOptionsTest, TidyingDropsOptionsWhoseEventIsGone)
{
    eventTable[5].trigger = 1;
    eventTable[5].effect = 60;
    addTheaterOption(0, "Gone", 4);  // event 4 has no trigger
    addTheaterOption(0, "Kept", 5);
    addTheaterOption(0, "None", kNoEvent);
    tidyTheaterOptions();
    ASSERT_EQ(countTheaterOptions(0), 1);
    EXPECT_EQ(textAt(0, 0), "Kept");
}

}  // namespace
