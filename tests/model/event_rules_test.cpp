// Tests of the event table rules: trigger and effect combinations, references kept valid when
// units and formations move, the default events and the attack trigger grid.
#include "model/event_rules.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "engine/scenario_events.h"
#include "model/hex_map.h"
#include "model/scenario_state.h"
#include "support/scenario_builder.h"

namespace {

using namespace zarvonne::test;

// Starts from a cleared record, so fields a test does not set hold the table's blank values, such
// as kNoEvent in contingency, and not plain zeros.
EventRecord eventOf(int trigger, int effect)
{
    EventRecord event{};
    clearEventRecord(event);
    event.trigger = trigger;
    event.effect = effect;
    return event;
}

TEST(EventRules, Combinations_TriggersReadingTheValueTakeOnlyEffectsThatLeaveIt)
{
    struct Case {
        int trigger;
        int effect;
        bool valid;
    };
    // A trigger and an effect share one value field, so they clash when both need it. Effect 64 is
    // refused with trigger 15, which reads the value, but allowed with trigger 3. A missing
    // trigger or effect, 0, clashes with nothing in these rows.
    const Case cases[] = {
        {1, 5, true},    {1, 1, false},   {2, 53, true},  {4, 12, false}, {5, 10, true},
        {12, 47, true},  {13, 51, false}, {14, 11, true}, {15, 64, false}, {15, 0, true},
        {3, 64, true},   {6, 73, true},   {7, 23, true},  {0, 1, true},
    };
    for (const Case& c : cases) {
        // The editor asks both ways: a new effect for the event's trigger, a new trigger for its effect.
        EXPECT_EQ(isEffectValidForTrigger(eventOf(c.trigger, 0), c.effect), c.valid) << c.trigger << "/" << c.effect;
        EXPECT_EQ(isTriggerValidForEffect(eventOf(0, c.effect), c.trigger), c.valid) << c.trigger << "/" << c.effect;
    }
    // Effects end at 73 and triggers at 15; one past the end and -1 are refused even where the
    // combination would not clash.
    EXPECT_FALSE(isEffectValidForTrigger(eventOf(3, 0), 74));
    EXPECT_FALSE(isEffectValidForTrigger(eventOf(3, 0), -1));
    EXPECT_FALSE(isTriggerValidForEffect(eventOf(0, 11), 16));
    EXPECT_FALSE(isTriggerValidForEffect(eventOf(0, 11), -1));
}

TEST(EventRules, References_EventsNamedByEffectsAndTriggers)
{
    EventRecord activate = eventOf(3, 23);
    // Effect 23 reads value as an event number. Effect 1 has the same 42 in the field, but there
    // it names no event.
    activate.value = 42;
    EXPECT_EQ(referencedEventId(activate), 42);
    EventRecord victory = eventOf(3, 1);
    victory.value = 42;
    EXPECT_EQ(referencedEventId(victory), kNoEvent);
    EventRecord waiting = eventOf(7, 11);
    // Only the trigger decides whether contingency is a reference: 7 reads the 9, while 3 ignores
    // it.
    waiting.contingency = 9;
    EXPECT_EQ(triggerEventId(waiting), 9);
    EventRecord turn = eventOf(3, 11);
    turn.contingency = 9;
    EXPECT_EQ(triggerEventId(turn), kNoEvent);
}

TEST(EventRules, ShiftUnitRefs_MoveOnlyReferencesAtOrAfterTheUnitInItsForce)
{
    ScenarioBuilder builder;
    struct Case {
        int trigger;
        int effect;
        int value;
        int expected;
    };
    // Unit 10005 of force 2 was removed: references 10005..19999 move down by one.
    const Case cases[] = {
        {3, 12, 10005, 10004}, {3, 36, 10200, 10199}, {3, 64, 19999, 19998}, {15, 11, 10006, 10005},
        {3, 12, 10004, 10004}, {3, 12, 5, 5},         {3, 12, 20000, 20000}, {3, 1, 10010, 10010},
    };
    for (int i = 0; i < 8; ++i) {
        EventRecord& event = eventTable[i];
        event = eventOf(cases[i].trigger, cases[i].effect);
        event.value = cases[i].value;
    }
    // Effects 12, 36 and 64 and trigger 15 keep a unit in value. The numbers 10004 and 5 lie
    // before the removed unit and 20000 past its force, so they stay; 10010 stays because effect 1
    // names no unit.
    shiftEventUnitRefs(10005, -1);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(eventTable[i].value, cases[i].expected) << i;
    // Both calls would raise values if the index were not checked first, and the 10004 of record 0
    // would show it.
    shiftEventUnitRefs(-3, 1);
    shiftEventUnitRefs(INT_MAX, 1);
    EXPECT_EQ(eventTable[0].value, 10004) << "an index outside the table shifts nothing";
}

TEST(EventRules, ShiftFormationRefs_MoveFormationsOfTheSameForce)
{
    ScenarioBuilder builder;
    EventRecord& same = eventTable[0];
    same = eventOf(3, 51);
    // A formation reference is the force times 2000 plus the formation's number, so this is
    // formation 30 of force 1.
    same.value = 2000 + 30;
    EventRecord& before = eventTable[1];
    before = eventOf(3, 51);
    before.value = 2000 + 9;
    EventRecord& otherForce = eventTable[2];
    otherForce = eventOf(3, 51);
    otherForce.value = 30;
    // Moves references of force 1 from formation 10 on up by one: 30 becomes 31 and 9 stays. The
    // bare 30 belongs to force 0 and must not change.
    shiftEventFormationRefs(1, 10, 1);
    EXPECT_EQ(same.value, 2031);
    EXPECT_EQ(before.value, 2009);
    EXPECT_EQ(otherForce.value, 30);
}

TEST(EventRules, Defaults_SevenTurnZeroEvents)
{
    ScenarioBuilder builder;
    // A used record far from the defaults shows that the reset clears the rest of the table too.
    eventTable[500].trigger = 4;
    resetEventsToDefaults();
    const int effects[7] = {11, 26, 27, 34, 35, 68, 69};
    // The defaults fill places 1 to 7; place 0 stays empty, hence the offset of one.
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(eventTable[i + 1].trigger, 3);
        EXPECT_EQ(eventTable[i + 1].state, kEventEnabled);
        EXPECT_EQ(eventTable[i + 1].effect, effects[i]);
    }
    EXPECT_EQ(eventTable[0].trigger, 0);
    EXPECT_EQ(eventTable[500].trigger, 0);
    EXPECT_EQ(eventTable[500].contingency, kNoEvent);
    EXPECT_EQ(eventTable[500].engine44, 1999);
}

// The whole table cleared at once must leave every record as clearing it alone does, whatever it
// held: first, last and middle records, each filled with a different byte.
TEST(EventRules, ClearedTable_EveryRecordAsClearedAlone)
{
    ScenarioBuilder builder;
    EventRecord blank;
    // The comparison below covers every byte of a record. A byte that clearEventRecord did not
    // write would keep 0xA5 here and differ from the table.
    std::memset(&blank, 0xA5, sizeof blank);
    clearEventRecord(blank);
    const int records[] = {0, 1, 7, 8, 4999, kEventCount - 2, kEventCount - 1};
    for (int fill : {0x00, 0xFF, 0x5A}) {
        for (int i : records) {
            // Mixing in the index gives neighbouring records different bytes: with fill 0xFF,
            // record 8 holds 0xF7.
            std::memset(&eventTable[i], fill ^ (i & 0x7F), sizeof eventTable[i]);
        }
        clearEventTable();
        // Every record is compared, not just the filled ones, so a clear that stops early or
        // misses a stretch is caught.
        for (int i = 0; i < kEventCount; ++i) {
            ASSERT_EQ(std::memcmp(&eventTable[i], &blank, sizeof blank), 0) << "record " << i << ", fill " << fill;
        }
    }
}

TEST(EventRules, AttackGrid_MarksTheHexAndItsRingsForArmedAttackEvents)
{
    ScenarioBuilder builder;
    EventRecord& armed = eventTable[0];
    // Trigger 12 belongs to the grid of force 0 and 13 to that of force 1. The value is the number
    // of rings around the hex.
    armed = eventOf(12, 11);
    armed.column = 5;
    armed.row = 5;
    armed.value = 1;
    armed.state = kEventEnabled;
    EventRecord& done = eventTable[1];
    done = eventOf(12, 11);
    done.column = 15;
    done.row = 15;
    done.value = 1;
    // An event already carried out must leave no mark, although its hex and value are valid.
    done.state = kEventExecuted;
    EventRecord& hostile = eventTable[2];
    hostile = eventOf(12, 11);
    // A column and a ring count at the ends of int must neither overflow nor mark a hex; the total
    // of 7 below would show a stray mark.
    hostile.column = INT_MIN;
    hostile.row = 3;
    hostile.value = INT_MAX;
    hostile.state = kEventEnabled;
    EventRecord& otherForce = eventTable[3];
    otherForce = eventOf(13, 11);
    otherForce.column = 10;
    otherForce.row = 10;
    otherForce.state = kEventEnabled;

    std::vector<std::uint8_t> grid;
    // The grid is passed in empty; the call itself gives it one entry for each hex.
    markAttackTriggerHexes(0, grid);
    ASSERT_EQ(grid.size(), static_cast<std::size_t>(kHexCount));
    int marked = 0;
    for (std::uint8_t mark : grid)
        marked += mark;
    EXPECT_EQ(marked, 7) << "the hex and its six neighbours";
    EXPECT_EQ(grid[hexIndex(5, 5)], 1);
    EXPECT_EQ(grid[hexIndex(5, 4)], 1);
    EXPECT_EQ(grid[hexIndex(15, 15)], 0);
    EXPECT_EQ(grid[hexIndex(10, 10)], 0);
    // The same grid is used again for the other force, whose event at 10,10 was left out the first
    // time.
    markAttackTriggerHexes(1, grid);
    EXPECT_EQ(grid[hexIndex(10, 10)], 1);
}

}  // namespace
