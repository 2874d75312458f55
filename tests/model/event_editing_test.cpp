// Tests of event insertion and deletion: the records move and every reference follows.
#include "model/event_editing.h"

#include <gtest/gtest.h>

#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"

namespace {

using namespace zarvonne::test;

class EventEditing : public ::testing::Test {
protected:
    void SetUp() override
    {
        builder.equipScenario();
        for (int i = 0; i < 12; ++i)
            eventTable[i].turn = 100 + i;  // a tag that shows where each record went
    }
    // Makes an off-map unit of force 0 that waits for an event. With this status, entry holds the
    // number of the event, which is why inserting and deleting must adjust it.
    CUnitType* waitingFor(int event)
    {
        CUnitType* unit = builder.addUnitOffMap(0);
        ScenarioBuilder::giveSlots(unit, {{kEqRifle, 5}});
        unit->status = kStatusArrivingByEvent;
        unit->entry = event;
        return unit;
    }
    ScenarioBuilder builder;
};

TEST_F(EventEditing, DeletingMovesLaterEventsUpAndTheirReferencesWithThem)
{
    // Trigger 6 names another event in contingency. After event 0 goes, record 5 stands at 4 and
    // its reference to 3 must read 2.
    eventTable[5].trigger = 6;
    eventTable[5].contingency = 3;
    deleteEvent(0);
    EXPECT_EQ(eventTable[4].turn, 105);
    EXPECT_EQ(eventTable[4].contingency, 2);
    // The place freed at the end becomes a blank record; kEventCount, one past the last number,
    // means no event.
    const EventRecord& last = eventTable[kEventCount - 1];
    EXPECT_EQ(last.chance, 100);
    EXPECT_EQ(last.contingency, kEventCount);
}

TEST_F(EventEditing, UnitsWaitingForADeletedEventWaitForNone)
{
    CUnitType* onDeleted = waitingFor(3);
    CUnitType* onLater = waitingFor(7);
    CUnitType* onEarlier = waitingFor(1);
    // Three positions are covered: the deleted number turns into none, the later 7 becomes 6, and
    // the earlier 1 stays.
    deleteEvent(3);
    EXPECT_EQ(onDeleted->entry, kEventCount);
    EXPECT_EQ(onLater->entry, 6);
    EXPECT_EQ(onEarlier->entry, 1);
}

TEST_F(EventEditing, EffectValuesFollowInsertAndDelete)
{
    // Effect 24 keeps an event number in value, so 12 follows its event to 13 and back. The same
    // 12 under effect 5 is a plain number and must not move.
    eventTable[2].effect = 24;
    eventTable[2].value = 12;
    eventTable[3].effect = 5;  // not an event reference
    eventTable[3].value = 12;
    insertEventAt(10);
    EXPECT_EQ(eventTable[2].value, 13);
    EXPECT_EQ(eventTable[3].value, 12);
    deleteEvent(10);
    EXPECT_EQ(eventTable[2].value, 12);
}

TEST_F(EventEditing, InsertingDuplicatesThePlaceAndKeepsReferencesToIt)
{
    eventTable[8].trigger = 7;
    eventTable[8].contingency = 4;
    eventTable[9].trigger = 7;
    eventTable[9].contingency = 6;
    CUnitType* unit = waitingFor(6);
    // Record 4 stays and its copy goes to 5, so the records set up at 8 and 9 are read at 9 and
    // 10.
    insertEventAt(4);
    EXPECT_EQ(eventTable[4].turn, 104);
    EXPECT_EQ(eventTable[5].turn, 104);
    EXPECT_EQ(eventTable[9].contingency, 4);   // the event at the place keeps its number
    EXPECT_EQ(eventTable[10].contingency, 7);  // later ones move down
    EXPECT_EQ(unit->entry, 7);
}

TEST_F(EventEditing, InsertingAtTheLastPlaceChangesNothingAndPasteOverwritesIt)
{
    eventTable[kEventCount - 1].turn = 77;
    eventTable[3].trigger = 6;
    eventTable[3].contingency = kEventCount - 1;
    // Nothing can move down from the last place, so both the record and the reference to it stay.
    insertEventAt(kEventCount - 1);
    EXPECT_EQ(eventTable[kEventCount - 1].turn, 77);
    EXPECT_EQ(eventTable[3].contingency, kEventCount - 1);
    eventTable[0].trigger = 1;
    eventTable[0].effect = 2;
    copyEventToClipboard(0);
    // Pasting at the last place replaces the tag 77 with event 0's tag, 100.
    pasteEventBefore(kEventCount - 1);
    EXPECT_EQ(eventTable[kEventCount - 1].turn, 100);
}

TEST_F(EventEditing, ClipboardIsDefinedOnlyForARealEvent)
{
    struct Case {
        int trigger;
        int effect;
        bool defined;
    };
    // Triggers 1 to 15 and effects 1 to 73 count as defined; the rows test both ends and the
    // values just beyond them.
    const Case cases[] = {{1, 1, true}, {15, 73, true}, {16, 5, false}, {3, 0, false}, {0, 5, false}, {3, 74, false}};
    for (const Case& c : cases) {
        eventTable[0].trigger = c.trigger;
        eventTable[0].effect = c.effect;
        copyEventToClipboard(0);
        EXPECT_EQ(isClipboardEventDefined(), c.defined) << c.trigger << "/" << c.effect;
    }
}

TEST_F(EventEditing, CutThenPasteRestoresTheTable)
{
    // Cutting keeps the record on the clipboard and closes the gap, so 103 moves to place 2.
    // Pasting there pushes it back to 3.
    cutEvent(2);
    EXPECT_EQ(eventTable[2].turn, 103);
    pasteEventBefore(2);
    EXPECT_EQ(eventTable[2].turn, 102);
    EXPECT_EQ(eventTable[3].turn, 103);
}

}  // namespace
