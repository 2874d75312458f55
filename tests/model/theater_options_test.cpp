// The theater option lists: added in order, withdrawn without gaps, and the chosen options
// releasing their events at the next event processing.
#include "model/theater_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/scenario_state.h"

namespace {

// Starts from empty option lists and blank events at turn 0. Lists and events are global, so
// TearDown runs SetUp again to leave nothing behind for the next test.
class TheaterOptionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        clearTheaterOptions();
        for (EventRecord& event : eventTable)
            event = EventRecord{};
        scenarioCalendar.currentTurn = 0;
    }
    void TearDown() override { SetUp(); }

    static std::string textAt(int force, int slot) { return theaterOptions[force][slot].text; }
    // Drops the free slots at the end but keeps a free slot between two options as an empty
    // string, so comparing with the expected list also catches a gap.
    static std::vector<std::string> texts(int force)
    {
        std::vector<std::string> all;
        for (int slot = 0; slot < kTheaterOptionsPerForce; ++slot)
            all.push_back(textAt(force, slot));
        while (!all.empty() && all.back().empty())
            all.pop_back();
        return all;
    }
    // An event an option may release: turn trigger far ahead, a plain effect, armed.
    static void liveEvent(int index, int state = kEventEnabled)
    {
        EventRecord& event = eventTable[index];
        event.trigger = 1;
        event.effect = 20;
        event.state = state;
        event.turn = 500;
    }
    // Checks event and choice as well as text, since a slot emptied of its text could still hold
    // both from an option that moved up.
    static void expectFreeFrom(int force, int slot)
    {
        for (int s = slot; s < kTheaterOptionsPerForce; ++s) {
            EXPECT_EQ(theaterOptions[force][s].text[0], '\0') << s;
            EXPECT_EQ(theaterOptions[force][s].event, kNoEvent) << s;
            EXPECT_EQ(theaterOptions[force][s].chosen, 0) << s;
        }
    }
};

TEST_F(TheaterOptionsTest, AddsInOrderNotChosenAndIgnoresA65thOption)
{
    addTheaterOption(1, "Landing at dawn", 7);
    addTheaterOption(1, "Hold the bridges", 8);
    EXPECT_EQ(countTheaterOptions(1), 2);
    EXPECT_EQ(countTheaterOptions(0), 0);
    EXPECT_EQ(texts(1), (std::vector<std::string>{"Landing at dawn", "Hold the bridges"}));
    EXPECT_EQ(theaterOptions[1][1].event, 8);
    EXPECT_EQ(theaterOptions[1][1].chosen, 0);
    EXPECT_TRUE(theaterOptionHasText(1, 1));
    // Slot 2 is still free, slot 64 is one past the last and force 2 does not exist; the answer is
    // false for the three of them.
    EXPECT_FALSE(theaterOptionHasText(1, 2));
    EXPECT_FALSE(theaterOptionHasText(1, 64));
    EXPECT_FALSE(theaterOptionHasText(2, 0));

    // Two slots are taken, so the numbering starts at 2 and matches the slot: the last one, 63,
    // keeps "Option 63" when the 65th text is turned away.
    for (int i = 2; i < kTheaterOptionsPerForce; ++i)
        addTheaterOption(1, "Option " + std::to_string(i), i);
    addTheaterOption(1, "One too many", 99);
    EXPECT_EQ(countTheaterOptions(1), kTheaterOptionsPerForce);
    EXPECT_EQ(textAt(1, kTheaterOptionsPerForce - 1), "Option 63");

    addTheaterOption(2, "No such force", 1);
    addTheaterOption(-1, "No such force", 1);
    EXPECT_EQ(countTheaterOptions(0), 0);
    EXPECT_EQ(countTheaterOptions(2), 0);
}

TEST_F(TheaterOptionsTest, ShortensTextsPastSeventyCharacters)
{
    struct Case {
        std::size_t length;
        std::string stored;
    };
    // The limit is 70 stored characters: 70 stay whole, while 71 become the first 67 and three
    // dots, 70 again.
    const Case cases[] = {
        {80, std::string(67, 'x') + "..."},
        {71, std::string(67, 'x') + "..."},
        {70, std::string(70, 'x')},
        {200, std::string(67, 'x') + "..."},
    };
    for (const Case& c : cases) {
        clearTheaterOptions();
        addTheaterOption(0, std::string(c.length, 'x'), 3);
        EXPECT_EQ(textAt(0, 0), c.stored) << c.length;
    }
}

TEST_F(TheaterOptionsTest, AWithdrawalRemovesEveryEqualTextAndClosesTheGaps)
{
    // The equal texts at slots 2 and 3 are neighbours: a removal that closes the gap and then
    // steps on would miss the second. "AB" stays because the whole text has to match.
    for (const char* text : {"A", "B", "A", "A", "C", "AB"})
        addTheaterOption(0, text, 1);
    addTheaterOption(1, "A", 1);
    removeTheaterOption(0, "A");
    EXPECT_EQ(texts(0), (std::vector<std::string>{"B", "C", "AB"}));
    expectFreeFrom(0, 3);
    EXPECT_EQ(texts(1), (std::vector<std::string>{"A"}));  // the other force's list is its own

    removeTheaterOptionAt(0, 1);
    EXPECT_EQ(texts(0), (std::vector<std::string>{"B", "AB"}));
    removeTheaterOptionAt(0, 64);
    removeTheaterOptionAt(3, 0);
    EXPECT_EQ(countTheaterOptions(0), 2);
}

// Free slots have an empty text too, so a loop that removes until no match is left would go on
// finding one; the call has to return with the list as it was.
TEST_F(TheaterOptionsTest, WithdrawingAnEmptyTextEndsAndRemovesNothing)
{
    addTheaterOption(0, "A", 1);
    removeTheaterOption(0, "");
    EXPECT_EQ(texts(0), (std::vector<std::string>{"A"}));
}

// Below 9999 the value is the event of a new option; from 9999 upward it withdraws the option with
// that text, so 12000 undoes what 5 added.
TEST_F(TheaterOptionsTest, TheEffectAddsBelow9999AndWithdrawsFromIt)
{
    applyTheaterOptionEffect(1, "Strike north", 9998);
    ASSERT_EQ(countTheaterOptions(1), 1);
    EXPECT_EQ(theaterOptions[1][0].event, 9998);
    applyTheaterOptionEffect(1, "Strike north", 9999);
    EXPECT_EQ(countTheaterOptions(1), 0);
    applyTheaterOptionEffect(1, "Strike north", 5);
    applyTheaterOptionEffect(1, "Strike north", 12000);
    EXPECT_EQ(countTheaterOptions(1), 0);
}

TEST_F(TheaterOptionsTest, AChosenOptionWithALiveEventReleasesItFromTheCurrentTurn)
{
    scenarioCalendar.currentTurn = 6;
    for (int state : {kEventFiresNow, kEventScheduled, kEventEnabled}) {
        clearTheaterOptions();
        // The release rewrites trigger and turn, so the event is armed afresh for each state; it
        // goes from trigger 1 and turn 500 to trigger 3 and turn 6.
        liveEvent(40, state);
        addTheaterOption(0, "Take it", 40);
        theaterOptions[0][0].chosen = 1;
        executeChosenTheaterOptions();
        EXPECT_EQ(eventTable[40].trigger, 3) << state;
        EXPECT_EQ(eventTable[40].turn, 6) << state;
        EXPECT_EQ(countTheaterOptions(0), 0) << state;
    }
}

TEST_F(TheaterOptionsTest, AChosenOptionWithoutALiveEventStaysChosen)
{
    struct Case {
        const char* what;
        int trigger;
        int effect;
        int state;
    };
    // Live triggers run from 1 to 15 and live effects from 1 to 73, so 0, 16 and 74 fall outside.
    // An event that is executed, cancelled or not yet armed also holds the option back, still
    // chosen, with the event's turn left at 500.
    const Case cases[] = {
        {"no trigger", 0, 20, kEventEnabled},       {"trigger past the table", 16, 20, kEventEnabled},
        {"no effect", 1, 0, kEventEnabled},         {"effect past the table", 1, 74, kEventEnabled},
        {"executed", 1, 20, kEventExecuted},        {"cancelled", 1, 20, kEventCancelled},
        {"not yet armed", 1, 20, 1},
    };
    for (const Case& c : cases) {
        clearTheaterOptions();
        eventTable[40] = EventRecord{};
        eventTable[40].trigger = c.trigger;
        eventTable[40].effect = c.effect;
        eventTable[40].state = c.state;
        eventTable[40].turn = 500;
        addTheaterOption(0, "Wait", 40);
        theaterOptions[0][0].chosen = 1;
        executeChosenTheaterOptions();
        EXPECT_EQ(countTheaterOptions(0), 1) << c.what;
        EXPECT_EQ(theaterOptions[0][0].chosen, 1) << c.what;
        EXPECT_EQ(theaterOptions[0][0].event, 40) << c.what;
        EXPECT_EQ(eventTable[40].turn, 500) << c.what;
    }
}

// A and C go because they are chosen, the fourth option because it has no event, which takes no
// choice. B moves from slot 1 to 0 and D from 4 to 1, with event 13 following its text.
TEST_F(TheaterOptionsTest, ExecutionKeepsTheOrderOfTheRestAndDropsOptionsWithoutAnEvent)
{
    for (int e : {10, 11, 12, 13})
        liveEvent(e);
    addTheaterOption(0, "A", 10);
    addTheaterOption(0, "B", 11);
    addTheaterOption(0, "C", 12);
    addTheaterOption(0, "No event", kNoEvent);
    addTheaterOption(0, "D", 13);
    addTheaterOption(1, "Not chosen", 12);
    theaterOptions[0][0].chosen = 1;  // A
    theaterOptions[0][2].chosen = 1;  // C
    executeChosenTheaterOptions();
    EXPECT_EQ(texts(0), (std::vector<std::string>{"B", "D"}));
    expectFreeFrom(0, 2);
    EXPECT_EQ(theaterOptions[0][1].event, 13);
    EXPECT_EQ(eventTable[11].trigger, 1);  // B was not chosen
    // Force 2's option waits for its own choice, though its event was released by force 1's.
    EXPECT_EQ(texts(1), (std::vector<std::string>{"Not chosen"}));
    EXPECT_EQ(theaterOptions[1][0].event, 12);
}

TEST_F(TheaterOptionsTest, ClearingFreesEverySlotOfBothForces)
{
    addTheaterOption(0, "A", 1);
    addTheaterOption(1, "B", 2);
    // Chosen beforehand, so that the check below shows clearing resets the choice and not just the
    // text.
    theaterOptions[1][0].chosen = 1;
    clearTheaterOptions();
    expectFreeFrom(0, 0);
    expectFreeFrom(1, 0);
}

}  // namespace
