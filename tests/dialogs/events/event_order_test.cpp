// The event editor's list: the search classes, the three sorts, the current row after a sort, the
// insert rules with the full list refused, and the states set on closing.
#include "dialogs/events/event_order.h"

#include "model/event_editing.h"
#include "model/scenario_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace zarvonne::test {
namespace {

class EventOrderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (EventRecord& e : eventTable)
            clearEventRecord(e);
        orderEventsByNumber();
        currentEventRow = 0;
    }
    void TearDown() override { SetUp(); }

    // Event `number` (1-based) with a trigger, an effect and news.
    static EventRecord& define(int number, int trigger, int effect, const char* news = "", int turn = 0)
    {
        EventRecord& e = eventTable[number - 1];
        e.trigger = trigger;
        e.effect = effect;
        e.turn = turn;
        std::strncpy(e.news, news, sizeof e.news);
        return e;
    }
    // The numbers of the first `rows` rows.
    static std::vector<int> shownNumbers(int rows)
    {
        std::vector<int> numbers;
        for (int r = 0; r < rows; ++r)
            numbers.push_back(eventAtRow(r) + 1);
        return numbers;
    }
    // A chained script: two turn events, events waiting on them, event-number effects and the rest.
    static void chainedScript()
    {
        define(1, 3, 11, "Opening moves", 5);
        define(2, 6, 23, "Reserves stir").contingency = 0;   // after event 1, activates event 12
        eventTable[1].value = 11;
        define(3, 3, 49, "Depot at the ford", 2);
        define(4, 7, 24, "No relief").contingency = 11;      // waits on event 12, cancels event 6
        eventTable[3].value = 5;
        define(5, 1, 12, "The guards leave");
        define(7, 6, 51, "New orders").contingency = 2;      // after event 3 (turn 2)
        define(12, 3, 25, "Bridge blown", 9);
        eventTable[11].value = 6;
    }
};

TEST_F(EventOrderTest, Search_ClassesByText)
{
    chainedScript();
    struct Case {
        const char* text;
        int event;     // 1-based
        bool matches;
    };
    const Case cases[] = {
        {"", 1, true},          {"", 6, false},         // empty: defined events only
        {" ", 6, true},         {" ", 1, true},         // one blank: every event
        {"12", 12, true},                               // its own number
        {"12", 2, true},                                // activates event 12
        {"12", 4, true},                                // waits on event 12
        {"12", 1, false},       {"12", 7, false},
        {"6", 6, false},                                // an undefined event never matches
        {"6", 4, true},                                 // cancels event 6
        {"7", 12, true},                                // enables event 7
        {"bridge", 12, true},   {"BRIDGE", 12, true},   {"bRiDgE", 12, true},
        {"bridge", 1, false},   {"ford", 3, true},
        {"99999999999999999999", 1, false},             // too long a number finds nothing, and does not overflow
        {"1a", 1, false},                               // digits and letters are a text
    };
    for (const Case& c : cases) {
        const EventSearch search(c.text);
        EXPECT_EQ(search.matches(eventTable[c.event - 1]), c.matches) << '"' << c.text << "\" event " << c.event;
    }
}

TEST_F(EventOrderTest, TriggerSortKey_TurnsThenChainsThenOtherTriggers)
{
    chainedScript();
    struct Case {
        int event;
        int key;
    };
    const Case cases[] = {
        {1, 5},                  // a turn event by its turn
        {3, 2},
        {2, 1999 + 5},           // waits on turn event 1 (turn 5): after every turn event, by that turn
        {7, 1999 + 2},
        {4, 1999 + 9},           // waits on event 12, a turn event of turn 9
        {5, 13993 + 1},          // other triggers by their code
    };
    for (const Case& c : cases) {
        EXPECT_EQ(eventTriggerSortKey(eventTable[c.event - 1]), c.key) << "event " << c.event;
    }
    // A chain waiting on an event outside the table, or on a turn event with a hostile turn, keeps
    // within the chained keys.
    EventRecord chained = eventTable[1];
    chained.contingency = 10000;
    EXPECT_EQ(eventTriggerSortKey(chained), 3998);
    chained.contingency = -7;
    EXPECT_EQ(eventTriggerSortKey(chained), 3998);
    eventTable[0].turn = 2'000'000'000;
    EXPECT_EQ(eventTriggerSortKey(eventTable[1]), 1999 + 1998);
}

TEST_F(EventOrderTest, Sorts_MatchingByKeyThenOthersThenUndefinedInTableOrder)
{
    chainedScript();
    struct Case {
        EventSortMode mode;
        const char* search;
        std::vector<int> rows;  // the first rows' event numbers
    };
    const Case cases[] = {
        {EventSortMode::byNumber, "", {1, 2, 3, 4, 5, 6, 7, 8}},
        // Turns 2, 5, 9; chains after turn 2, 5, 9; trigger 1; then undefined 6, 8, 9 ...
        {EventSortMode::byTrigger, "", {3, 1, 12, 7, 2, 4, 5, 6, 8, 9}},
        // Effects 11, 12, 23, 24, 25, 49, 51; then undefined.
        {EventSortMode::byEffect, "", {1, 5, 2, 4, 12, 3, 7, 6, 8}},
        // Matching first, then the defined that do not match in table order, then the undefined.
        {EventSortMode::byEffect, "12", {2, 4, 12, 1, 3, 5, 7, 6, 8}},
        {EventSortMode::byTrigger, "o", {3, 1, 12, 7, 4, 2, 5, 6}},
        // One blank: every event compares by key, so undefined events (effect 0) come first.
        {EventSortMode::byEffect, " ", {6, 8, 9, 10, 11, 13}},
    };
    for (const Case& c : cases) {
        orderEventsBy(c.mode, EventSearch(c.search));
        EXPECT_EQ(shownNumbers(static_cast<int>(c.rows.size())), c.rows)
            << "mode " << static_cast<int>(c.mode) << " search \"" << c.search << '"';
    }
    // The undefined events keep table order to the end of the table.
    orderEventsBy(EventSortMode::byTrigger, EventSearch(""));
    EXPECT_EQ(eventAtRow(kEventCount - 1), kEventCount - 1);
    EXPECT_EQ(eventAtRow(kEventCount - 2), kEventCount - 2);
}

TEST_F(EventOrderTest, FindFirstMatching_NoMatchIsMinusOne)
{
    chainedScript();
    orderEventsBy(EventSortMode::byNumber, EventSearch("guards"));
    EXPECT_EQ(findFirstMatchingEvent(EventSearch("guards")), 4);
    EXPECT_EQ(findFirstMatchingEvent(EventSearch("nothing like it")), -1);
    EXPECT_EQ(findFirstMatchingEvent(EventSearch(" ")), 0);
    EXPECT_EQ(rowOfEvent(11), 11);
    EXPECT_EQ(rowOfEvent(10000), -1);
    EXPECT_EQ(eventAtRow(-1), -1);
}

TEST_F(EventOrderTest, RowCount_LastDefinedPlusHundredAtMostTheTable)
{
    EXPECT_EQ(eventListRowCount(), 100);
    define(40, 3, 11);
    EXPECT_EQ(eventListRowCount(), 140);
    define(9950, 3, 11);
    EXPECT_EQ(eventListRowCount(), kEventCount);
}

TEST_F(EventOrderTest, Insert_BeforeADefinedPredecessorOrIntoTheFirstGap)
{
    struct Case {
        const char* what;
        std::vector<int> defined;  // 1-based
        int current;               // event index of the current row
        int slot;
        bool opens;
    };
    const Case cases[] = {
        {"predecessor defined: before the current one", {1, 2, 3, 4, 5}, 4, 4, true},
        {"first event: always opens", {}, 0, 0, true},
        {"gap before: into the first free place after event 2", {1, 2, 5}, 4, 2, false},
        {"nothing defined before: the first place", {7}, 4, 0, false},
    };
    for (const Case& c : cases) {
        SetUp();
        for (int n : c.defined) {
            std::string news = std::to_string(n);
            news.insert(news.begin(), 'n');
            define(n, 3, 11, news.c_str());
        }
        const EventInsertPlan plan = planEventInsert(c.current);
        EXPECT_EQ(plan.slot, c.slot) << c.what;
        EXPECT_EQ(plan.opensSlot, c.opens) << c.what;
        ASSERT_TRUE(insertNewEventAt(c.current)) << c.what;
        const EventRecord& made = eventTable[c.slot];
        EXPECT_EQ(made.trigger, 3) << c.what;
        EXPECT_EQ(made.effect, 11) << c.what;
        EXPECT_EQ(made.chance, 100) << c.what;
        EXPECT_EQ(made.contingency, 10000) << c.what;
        EXPECT_EQ(made.news[0], '\0') << c.what;
        // Event 5, when defined, moved down one place only when a place was opened before it.
        if (std::find(c.defined.begin(), c.defined.end(), 5) != c.defined.end()) {
            EXPECT_STREQ(eventTable[c.opens ? 5 : 4].news, "n5") << c.what;
        }
    }
}

TEST_F(EventOrderTest, Insert_RefusedWhenTheLastEventWouldFallOff)
{
    define(1, 3, 11, "first");
    define(kEventCount, 3, 11, "last");
    const EventInsertPlan plan = planEventInsert(1);
    EXPECT_TRUE(plan.refused);
    EXPECT_FALSE(insertNewEventAt(1));
    EXPECT_STREQ(eventTable[kEventCount - 1].news, "last");
    EXPECT_EQ(eventTable[1].trigger, 0);
    // Filling a gap loses nothing, so it goes on even with the list full at its end.
    define(3, 3, 11, "third");
    EXPECT_FALSE(planEventInsert(4).refused);
    EXPECT_TRUE(insertNewEventAt(4));
    EXPECT_EQ(eventTable[3].trigger, 3);
    EXPECT_STREQ(eventTable[kEventCount - 1].news, "last");
}

TEST_F(EventOrderTest, Arm_EnableEventsScheduledOthersEnabledUndefinedUntouched)
{
    define(1, 3, 25).state = 0;
    define(2, 6, 11).state = 5;
    define(3, 3, 24).state = 6;
    EventRecord& undefined = eventTable[3];
    undefined.effect = 25;
    undefined.state = 6;
    armDefinedEvents();
    EXPECT_EQ(eventTable[0].state, kEventScheduled);
    EXPECT_EQ(eventTable[1].state, kEventEnabled);
    EXPECT_EQ(eventTable[2].state, kEventEnabled);
    EXPECT_EQ(undefined.state, 6);
}

}  // namespace
}  // namespace zarvonne::test
