// Tests of the scenario events: triggers, effects, events waiting on events, activation chains,
// hostile values from scenario files, and the end of the game by event.
#include "engine/scenario_events.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <string>

#include "engine/turn_state.h"
#include "engine/weather.h"
#include "model/formation_figures.h"
#include "model/formation_table.h"
#include "base/game_host.h"
#include "model/game_news.h"
#include "model/hex_map.h"
#include "model/hex_marks.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/theater_options.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"

namespace {

using namespace zarvonne::test;

// A 20 x 20 map owned by force 1 in columns 0..9 and force 2 in 10..19, with one unit each side.
struct EventWorld {
    ScenarioBuilder builder;
    CUnitType* blue;
    CUnitType* red;

    EventWorld()
    {
        // Test names and case names count the forces as 1 and 2, while the arrays and the builder
        // count them as 0 and 1. Blue is therefore a unit of force 1 with index 0.
        builder.equipScenario().ownColumns(0, 9, 0).ownColumns(10, 19, 1);
        blue = builder.addUnit(0, 4, 4);
        red = builder.addUnit(1, 14, 4);
        // Zero start values leave victoryModifications to decide who is winning, which the cases
        // for triggers 4 and 5 rely on.
        forceStartValue[0] = 0;
        forceStartValue[1] = 0;
        stormPending = 0;
        scenarioVariables.scenarioIsOver = 0;
        // Both results are thrown away: the calls drain messages and news left from before, so a
        // test that counts messages sees its own.
        takeMessageLog();
        takePostedNews();
    }

    // An armed event that fires at this turn's processing.
    EventRecord& armed(int index, int effect, int value, int column = 0, int row = 0)
    {
        // Trigger 3 fires by turn, and turn 0 is already due, so the next runScenarioEvents
        // executes the event. The returned reference points into eventTable, so a test can change
        // the trigger, turn or chance before processing. Fields not set here, such as the news and
        // the contingency, keep what the table holds.
        EventRecord& event = eventTable[index];
        event.trigger = 3;
        event.turn = 0;
        event.state = kEventEnabled;
        event.effect = effect;
        event.value = value;
        event.column = column;
        event.row = row;
        return event;
    }
};

void setNews(EventRecord& event, const char* text)
{
    // strncpy writes no terminator when the text fills its count. Clearing the whole field and
    // copying one byte less keeps the last byte zero, so a long text is cut but still ends.
    std::memset(event.news, 0, sizeof event.news);
    std::strncpy(event.news, text, sizeof event.news - 1);
}

TEST(ScenarioEvents, Effects_ChangeTheirForceOrScenarioValue)
{
    struct Case {
        const char* name;
        int effect;
        int value;
        // `before` prepares the values the effect starts from, and `holds` checks the result after
        // processing. They are functions so that they run inside the case's own world and not
        // while the table is being built.
        std::function<void()> before;
        std::function<bool()> holds;
    };
    // This is a reference to the live global and not a copy, so the checks that capture it read
    // the values as they stand after the event has run.
    const ForceVariables& fv = forceVariables;
    // Several values show a limit at work. Supply 20 less 30 stops at 0, and 90 plus 30 stops at
    // 100. A radius of 250 becomes 100, a bias of 9 becomes 4 and a track of -2 becomes 0.
    // Replacement effects take a percentage: 200 turns a rate of 7 into 14, and 1 percent of 3 is
    // raised to 1, while 0 percent really gives 0.
    const Case cases[] = {
        {"victory 1+", 1, 7, [] {}, [&] { return fv.victoryModifications[0] == 7 && fv.victoryModifications[1] == 0; }},
        {"victory 2+", 2, -3, [] {}, [&] { return fv.victoryModifications[1] == -3; }},
        {"chemicals 2", 14, 0, [] {}, [&] { return fv.chemicalsAvailable[1] == 1 && fv.chemicalsAvailable[0] == 0; }},
        {"nuclear OK 1", 15, 4, [] {}, [&] { return fv.nukesAvailable[0][0] == 4; }},
        {"supply 1- floors at 0", 21, 30, [] { forceNames[0].supply = 20; }, [] { return forceNames[0].supply == 0; }},
        {"supply 2+ caps at 100", 20, 30, [] { forceNames[1].supply = 90; }, [] { return forceNames[1].supply == 100; }},
        {"theater recon adds", 27, 5, [] { forceVariables.globalRecce[1] = 10; }, [&] { return fv.globalRecce[1] == 15; }},
        {"guerrillas set", 28, 40, [] {}, [&] { return fv.globalGuerillas[0] == 40; }},
        {"air transport all three", 31, 900,
         [] {}, [&] { return fv.globalAircap[1][0] == 900 && fv.globalAircap[1][1] == 900 && fv.globalAircap[1][2] == 900; }},
        {"sea transport", 32, 11, [] {}, [&] { return fv.globalSeacap[0][2] == 11; }},
        {"rail transport", 35, 12, [] {}, [&] { return fv.globalRailcap[1][0] == 12; }},
        {"shock", 38, 80, [] {}, [&] { return fv.globalHandicap[1] == 80 && fv.globalHandicap[0] == 100; }},
        {"rail repair", 39, 3, [] {}, [&] { return fv.globalRailRepair[0] == 3; }},
        {"rail damage", 42, 50, [] {}, [&] { return fv.globalRailDestruction[1] == 50; }},
        {"supply radius bounded", 43, 250, [] {}, [&] { return fv.roadSupplyRadius[0] == 100; }},
        {"air shock", 46, 70, [] {}, [&] { return fv.globalAirHandicap[1] == 70; }},
        {"cease fire", 47, 0, [] {}, [] { return scenarioVariables.ceaseFire == 1; }},
        {"open fire", 48, 0, [] { scenarioVariables.ceaseFire = 1; }, [] { return scenarioVariables.ceaseFire == 0; }},
        {"strategic bias bounded", 55, 9, [] {}, [&] { return fv.externalPOBias[1] == 4; }},
        {"variable +", 58, 6, [] { scenarioVariables.eventEngineVariable = 1; },
         [] { return scenarioVariables.eventEngineVariable == 7; }},
        {"variable - floors at 0", 59, 6, [] { scenarioVariables.eventEngineVariable = 2; },
         [] { return scenarioVariables.eventEngineVariable == 0; }},
        {"track bounded", 63, -2, [] {}, [&] { return fv.currentTrack[1] == 0; }},
        {"pestilence", 68, 15, [] {}, [&] { return fv.forcePestilence[0] == 15; }},
        {"ZOC cost", 71, 150, [] {}, [&] { return fv.ZOCCost[1] == 150; }},
        {"move bias", 72, 120, [] {}, [&] { return fv.forceMoveBias[0] == 120; }},
        {"storms", 5, 0, [] {}, [] { return stormPending != 0; }},
        {"replacements 1* zero", 17, 0, [] { replacementPools[0][1].rate = 9; },
         [] { return replacementPools[0][1].rate == 0; }},
        {"replacements 2* never below 1", 18, 1, [] { replacementPools[1][1].rate = 3; },
         [] { return replacementPools[1][1].rate == 1; }},
        {"replacements 1* whole percent", 17, 200, [] { replacementPools[0][2].rate = 7; },
         [] { return replacementPools[0][2].rate == 14; }},
    };
    for (const Case& c : cases) {
        EventWorld world;
        // This must follow the construction of the world, which sets up the scenario again and
        // would undo the starting values.
        c.before();
        world.armed(0, c.effect, c.value);
        runScenarioEvents();
        EXPECT_TRUE(c.holds()) << c.name;
        EXPECT_EQ(eventTable[0].state, kEventExecuted) << c.name;
    }
}

TEST(ScenarioEvents, MapEffects_MarkOwnAndClearHexes)
{
    EventWorld world;
    // Refugees of force 2 around (12, 4) reach only hexes force 2 owns.
    world.armed(0, 4, 3, 12, 4);
    // Remove zone 1 everywhere.
    terrainGrid[hexIndex(2, 2)].turnState |= kHexExclusionZone1 | kHexExclusionZone2;
    // The hex above carries both zone bits, so the check can show that removing zone 1 leaves zone
    // 2 in place.
    world.armed(1, 52, 0);
    // Set ownership 2 of an empty force-1 hex, and of one held by a force-1 unit (refused).
    world.armed(2, 57, 0, 6, 6);
    // Blue stands at (4, 4), so this hex must keep its owner, while the empty (6, 6) changes
    // hands.
    world.armed(3, 57, 0, 4, 4);
    // Supply point of force 1.
    world.armed(4, 49, 80, 3, 3);
    // The five events act in one processing. They touch different hexes, so each result can be
    // read on its own.
    runScenarioEvents();

    EXPECT_NE(terrainGrid[hexIndex(12, 4)].sideMarks & 0x80, 0);
    // Radius 3 round column 12 spans columns 9 to 15. Column 10 is inside and owned by force 2, so
    // it is marked; column 9 is inside but belongs to the other force, and column 16 is four hexes
    // away.
    EXPECT_NE(terrainGrid[hexIndex(10, 4)].sideMarks & 0x80, 0);
    EXPECT_EQ(terrainGrid[hexIndex(9, 4)].sideMarks & 0x80, 0) << "owned by force 1";
    EXPECT_EQ(terrainGrid[hexIndex(16, 4)].sideMarks & 0x80, 0) << "outside the radius";
    EXPECT_EQ(terrainGrid[hexIndex(2, 2)].turnState & (kHexExclusionZone1 | kHexExclusionZone2), kHexExclusionZone2);
    EXPECT_EQ(terrainGrid[hexIndex(6, 6)].ownerAndWeather & kHexOwnerForce2, 1);
    EXPECT_EQ(terrainGrid[hexIndex(4, 4)].ownerAndWeather & kHexOwnerForce2, 0);
    EXPECT_TRUE(isForceSupplyPoint(3, 3, 0));

    // The refugee marks last until the next turn start.
    scenarioCalendar.currentTurn = 1;
    // The refugee event has already executed and does not mark the hexes again, so this run shows
    // the clearing alone.
    runScenarioEvents();
    EXPECT_EQ(terrainGrid[hexIndex(12, 4)].sideMarks & 0x80, 0);
}

// Last turn's refugee marks go at the next turn start wherever they are: inside the bounds, on a map
// of the largest bounds, and past the bounds of a map made smaller; the hex's other marks stay.
TEST(ScenarioEvents, MapEffects_RefugeeMarksGoWhereverTheMapHoldsThem)
{
    struct Case {
        const char* what;
        int lastColumn;
        int lastRow;
        int column;
        int row;
        int shrinkTo;  // bounds made smaller after marking, or -1
    };
    const Case cases[] = {
        {"inside a small map", 19, 19, 19, 19, -1},
        {"largest bounds, far corner", 699, 699, 699, 699, -1},
        {"wide map, last row", 699, 30, 600, 30, -1},
        {"past a map made smaller", 60, 60, 55, 58, 20},
    };
    for (const Case& c : cases) {
        ScenarioBuilder builder(c.lastColumn, c.lastRow);
        // 0xC5 is 0x80 + 0x40 + 0x05. The turn start must take off the two high bits and keep
        // 0x05, so a clearing that wiped the whole byte would fail.
        terrainGrid[hexIndex(c.column, c.row)].sideMarks = 0xC5;
        // The mark is set while (55, 58) is still on the map, and the bounds then shrink to 20. A
        // clearing loop that stopped at the current bounds would leave the mark behind, to show up
        // if the map grew again.
        if (c.shrinkTo >= 0)
            setMapBounds(c.shrinkTo, c.shrinkTo);
        scenarioCalendar.currentTurn = 1;
        runScenarioEvents();
        EXPECT_EQ(terrainGrid[hexIndex(c.column, c.row)].sideMarks, 0x05) << c.what;
    }
}

TEST(ScenarioEvents, Triggers_FireOnTheirCondition)
{
    struct Case {
        const char* name;
        int trigger;
        int value;
        std::function<void(EventWorld&)> setup;
        bool fires;
    };
    // The area triggers are centred on (5, 5) with the value as radius: (6, 5) is within 2, and
    // (8, 5) is beyond 1. In turnState, 0x01 marks a held hex, 0x02 an attack by force 1 and 0x04
    // an attack by force 2. For trigger 15 the value is a unit index, and 10000 is red. A divided
    // unit counts as destroyed once no part naming it as parent has equipment left.
    const Case cases[] = {
        {"1 occupies: held own hex in radius", 1, 2, [](EventWorld&) { terrainGrid[hexIndex(6, 5)].turnState |= 0x01; }, true},
        {"1 occupies: held hex out of radius", 1, 1, [](EventWorld&) { terrainGrid[hexIndex(8, 5)].turnState |= 0x01; }, false},
        {"2 occupies: held hex of the other force", 2, 2, [](EventWorld&) { terrainGrid[hexIndex(6, 5)].turnState |= 0x01; }, false},
        {"1 occupies: held water hex", 1, 2,
         [](EventWorld& w) {
             w.builder.feature(6, 5, kFeatureDeepWater);
             terrainGrid[hexIndex(6, 5)].turnState |= 0x01;
         },
         false},
        {"1 attacks: attack mark of force 1", 12, 1, [](EventWorld&) { terrainGrid[hexIndex(5, 6)].turnState |= 0x02; }, true},
        {"2 attacks: attack mark of force 1 only", 13, 1, [](EventWorld&) { terrainGrid[hexIndex(5, 6)].turnState |= 0x02; }, false},
        {"2 attacks: attack mark of force 2", 13, 0, [](EventWorld&) { terrainGrid[hexIndex(5, 5)].turnState |= 0x04; }, true},
        {"2 attacks: own held hex of force 2", 13, 0,
         [](EventWorld& w) {
             w.builder.owner(5, 5, 1);
             terrainGrid[hexIndex(5, 5)].turnState |= 0x01;
         },
         true},
        {"force 1 winning", 4, 5, [](EventWorld&) { forceVariables.victoryModifications[0] = 5; }, true},
        {"force 1 winning short", 4, 6, [](EventWorld&) { forceVariables.victoryModifications[0] = 5; }, false},
        {"force 2 winning", 5, 0, [](EventWorld&) {}, true},
        {"2 uses chemical", 9, 0, [](EventWorld&) { forceVariables.chemicalsUsed[1] = 1; }, true},
        {"1 uses chemical unused", 8, 0, [](EventWorld&) { forceVariables.chemicalsUsed[1] = 1; }, false},
        {"1 uses nuclear", 10, 0, [](EventWorld&) { forceVariables.nukesUsed[0] = 2; }, true},
        {"variable reached", 14, 3, [](EventWorld&) { scenarioVariables.eventEngineVariable = 3; }, true},
        {"variable short", 14, 4, [](EventWorld&) { scenarioVariables.eventEngineVariable = 3; }, false},
        {"unit eliminated", 15, 10000, [](EventWorld& w) { replaceUnitStatus(w.red, kStatusEliminated); }, true},
        {"unit alive", 15, 10000, [](EventWorld&) {}, false},
        {"divided, a part still has equipment", 15, 10000,
         [](EventWorld& w) {
             replaceUnitStatus(w.red, kStatusDivided);
             CUnitType* part = w.builder.addUnit(1, 15, 5);
             part->parent = 10000;
         },
         false},
        {"divided, no part left", 15, 10000, [](EventWorld& w) { replaceUnitStatus(w.red, kStatusDivided); }, true},
        {"event activated: never by test", 6, 0, [](EventWorld&) {}, false},
    };
    for (const Case& c : cases) {
        EventWorld world;
        // The setup runs before the event is filled in, and it may change units and owners as well
        // as marks, which is why it receives the world.
        c.setup(world);
        EventRecord& event = eventTable[0];
        event.trigger = c.trigger;
        event.value = c.value;
        event.column = 5;
        event.row = 5;
        event.effect = 11;
        event.state = kEventEnabled;
        // The condition is asked for directly instead of running the events, so nothing executes
        // and the effect chosen above has no bearing on the result.
        EXPECT_EQ(isEventTriggered(0), c.fires) << c.name;
    }
}

TEST(ScenarioEvents, TurnTrigger_FiresInItsRangeAtTheLatestOnItsLastTurn)
{
    EventWorld world;
    EventRecord& event = world.armed(0, 1, 1);
    event.turn = 5;
    // This widens the firing turn to a range: turn 5 plus 2 makes 7 the last turn.
    event.variable = 2;
    scenarioCalendar.currentTurn = 4;
    runScenarioEvents();
    EXPECT_EQ(event.state, kEventEnabled) << "before its turn";
    // Turns 5 and 6 are passed over because the event may or may not fire there. Turn 7 is the
    // first at which firing is certain, and turn 4 the last at which it cannot happen.
    scenarioCalendar.currentTurn = 7;
    runScenarioEvents();
    EXPECT_EQ(event.state, kEventExecuted);
    EXPECT_EQ(forceVariables.victoryModifications[0], 1);
}

TEST(ScenarioEvents, Chance_WithoutVariabilityTheCutIsFifty)
{
    struct Case {
        int chance;
        int state;
    };
    // With the variability option off there is no draw: a chance of 50 or more executes and
    // anything lower cancels, so 49 and 50 sit on either side of the cut. A failed event ends as
    // cancelled and does not stay armed for another try.
    for (const Case& c : {Case{49, kEventCancelled}, Case{50, kEventExecuted}, Case{100, kEventExecuted}, Case{0, kEventCancelled}}) {
        EventWorld world;
        gameOptions.option[kOptionScenarioVariability] = 0;
        world.armed(0, 1, 1).chance = c.chance;
        runScenarioEvents();
        EXPECT_EQ(eventTable[0].state, c.state) << c.chance;
        EXPECT_EQ(forceVariables.victoryModifications[0], c.state == kEventExecuted ? 1 : 0) << c.chance;
    }
}

TEST(ScenarioEvents, DependentEvent_FiresAfterItsDelayAndReturnsToItsTrigger)
{
    EventWorld world;
    world.armed(10, 11, 0);
    EventRecord& waiting = eventTable[20];
    // Trigger 6 waits for the event named in `contingency` to execute, and trigger 7 for it to be
    // cancelled. While such an event waits, `turn` holds a delay and not a date.
    waiting.trigger = 6;
    waiting.contingency = 10;
    waiting.turn = 2;
    waiting.state = kEventEnabled;
    waiting.effect = 1;
    waiting.value = 4;
    EventRecord& onCancel = eventTable[21];
    onCancel.trigger = 7;
    onCancel.contingency = 10;
    onCancel.turn = 0;
    onCancel.state = kEventEnabled;
    onCancel.effect = 2;
    onCancel.value = 4;

    runScenarioEvents();
    // Once event 10 has executed, the waiting event is rewritten as a turn event due at the
    // current turn plus its delay. Here that is 0 + 2, so the due turn happens to equal the delay.
    EXPECT_EQ(waiting.trigger, 3);
    EXPECT_EQ(waiting.turn, 2);
    EXPECT_EQ(waiting.state, kEventScheduled);
    EXPECT_EQ(onCancel.state, kEventCancelled) << "event 10 executed, so the cancellation event is dropped";

    scenarioCalendar.currentTurn = 1;
    // Turn 1 is before the due turn, so the scheduled event must still hold back.
    runScenarioEvents();
    EXPECT_EQ(forceVariables.victoryModifications[0], 0);
    scenarioCalendar.currentTurn = 2;
    runScenarioEvents();
    EXPECT_EQ(forceVariables.victoryModifications[0], 4);
    // After firing, the event gets back its trigger 6 and its delay of 2, and its state reads
    // scheduled rather than executed. Code that looks for executed events will not find this one.
    EXPECT_EQ(waiting.trigger, 6);
    EXPECT_EQ(waiting.turn, 2);
    EXPECT_EQ(waiting.state, kEventScheduled);
    // The event dropped on turn 0 must not come back later, so force 2 gets nothing from it.
    EXPECT_EQ(forceVariables.victoryModifications[1], 0);
}

TEST(ScenarioEvents, DependentEventWithoutDelay_FiresInTheSameProcessing)
{
    EventWorld world;
    // The waiting event comes first in the table: only a further pass reaches it.
    EventRecord& waiting = eventTable[3];
    waiting.trigger = 6;
    waiting.contingency = 30;
    // With no delay the event is due on the very turn its source executes, so a single call to
    // runScenarioEvents has to carry it through.
    waiting.turn = 0;
    waiting.state = kEventEnabled;
    waiting.effect = 2;
    waiting.value = 9;
    world.armed(30, 11, 0);
    runScenarioEvents();
    EXPECT_EQ(forceVariables.victoryModifications[1], 9);
}

TEST(ScenarioEvents, EventsActivatingEachOther_EachRunsOncePerChain)
{
    EventWorld world;
    // Effect 23 activates the event whose index is its value, so event 0 sets off event 1.
    setNews(world.armed(0, 23, 1), "first");
    EventRecord& second = eventTable[1];
    second.trigger = 3;
    second.turn = 50;  // only ever activated
    second.state = kEventEnabled;
    second.effect = 23;
    second.value = 0;
    setNews(second, "second");
    // A third event in the ring through "PO 1 Activate", which needs the computer on force 1.
    computerSides = 0;
    // Event 1 now leads on to event 2, and event 2 leads back to event 0, which closes the ring.
    second.value = 2;
    EventRecord& third = eventTable[2];
    // The copy carries over the trigger, the armed state and turn 50, so this event too can run by
    // activation alone at turn 0. Its effect, value and news are then replaced.
    third = second;
    third.effect = 65;
    third.value = 0;
    setNews(third, "third");

    runScenarioEvents();
    const auto messages = takeMessageLog();
    // Each run of an event posts its news, so three messages mean one run apiece. A second lap of
    // the ring would add more, and a chain without a stop would not end.
    EXPECT_EQ(messages.size(), 3u);
    EXPECT_EQ(eventTable[0].state, kEventExecuted);
    EXPECT_EQ(eventTable[1].state, kEventExecuted);
    EXPECT_EQ(eventTable[2].state, kEventExecuted);
}

TEST(ScenarioEvents, ActivateEvent_NeedsAnArmedSourceAndAValidTarget)
{
    EventWorld world;
    world.armed(0, 23, 1);
    EventRecord& target = world.armed(1, 1, 2);
    // Turn 50 is far ahead of the current turn, so the 2 points can come from the activation
    // alone.
    target.turn = 50;
    runScenarioEvents();
    EXPECT_EQ(forceVariables.victoryModifications[0], 2);

    // Building a second world sets up the shared tables afresh. Without that, the 2 points scored
    // above would still stand in victoryModifications and the last check would fail.
    EventWorld again;
    EventRecord& cancelled = again.armed(0, 23, 1);
    cancelled.state = kEventCancelled;
    again.armed(1, 1, 2).turn = 50;
    // Calling executeEvent directly skips the search for triggered events, so the refusal has to
    // come from the execution itself.
    executeEvent(0);
    EXPECT_EQ(forceVariables.victoryModifications[0], 0) << "an event that is not armed activates nothing";
}

TEST(ScenarioEvents, HostileValues_ChangeNothingAndStayOnTheMap)
{
    struct Case {
        const char* name;
        int trigger;
        int effect;
        int value;
        int column;
        int row;
    };
    // The same fields mean different things by effect: a unit index, an event index, a radius or
    // an amount, with the column and row as a hex or as a formation's orders. Each use must
    // therefore check its own range before it indexes a table or loops over an area.
    const Case cases[] = {
        {"withdraw negative unit", 3, 12, -5, 0, 0},
        {"withdraw null unit", 3, 12, kNoUnit, 0, 0},
        {"withdraw huge unit", 3, 12, INT_MAX, 0, 0},
        {"disband huge unit", 3, 64, 1 << 30, 0, 0},
        {"withdraw army of no unit", 3, 36, -1, 0, 0},
        {"withdraw army of huge unit", 3, 36, 123456789, 0, 0},
        {"activate event out of the table", 3, 23, kNoEvent, 0, 0},
        {"activate negative event", 3, 23, -7, 0, 0},
        {"activate itself", 3, 23, 0, 0, 0},
        {"cancel event out of the table", 3, 24, INT_MAX, 0, 0},
        {"enable negative event", 3, 25, INT_MIN, 0, 0},
        {"PO activate out of the table", 3, 65, 99999, 0, 0},
        {"supply point off the map", 3, 49, 50, 700, -3},
        {"supply point far off the map", 3, 50, 50, INT_MAX, INT_MIN},
        {"ownership off the map", 3, 56, 0, -1, 2000},
        {"refugees with a huge radius far away", 3, 3, INT_MAX, INT_MIN, INT_MAX},
        {"refugees with a negative radius", 3, 4, INT_MIN, 5, 5},
        {"formation of a huge value", 3, 51, INT_MAX, INT_MAX, INT_MIN},
        {"formation of a negative value", 3, 51, INT_MIN, -4, -4},
        {"unit destroyed of a negative unit", 15, 11, -1, 0, 0},
        {"unit destroyed of a huge unit", 15, 11, INT_MAX, 0, 0},
        {"occupies with a huge radius off the map", 1, 11, INT_MAX, INT_MIN, INT_MIN},
        {"attacks with a huge radius off the map", 13, 11, INT_MAX, INT_MAX, INT_MAX},
        {"variable + overflowing", 3, 58, INT_MAX, 0, 0},
    };
    for (const Case& c : cases) {
        EventWorld world;
        // Starting from 5, adding INT_MAX would overflow a signed int. The last case expects the
        // sum to stop at INT_MAX.
        scenarioVariables.eventEngineVariable = 5;
        EventRecord& event = world.armed(0, c.effect, c.value, c.column, c.row);
        // The trigger is set after armed(), which would otherwise put it back to 3. Cases with
        // another trigger test the condition's own reading of the value and the hex.
        event.trigger = c.trigger;
        // Whole records are kept and compared as bytes, so a change to any field of either unit
        // shows, not just to its place or status.
        const CUnitType blueBefore = *world.blue;
        const CUnitType redBefore = *world.red;
        runScenarioEvents();
        EXPECT_EQ(std::memcmp(&blueBefore, world.blue, sizeof blueBefore), 0) << c.name;
        EXPECT_EQ(std::memcmp(&redBefore, world.red, sizeof redBefore), 0) << c.name;
        // Slot 0 being the first free one means that no supply point was added for the force.
        EXPECT_EQ(findFreeSupplyPointSlot(0), 0) << c.name;
        EXPECT_EQ(findFreeSupplyPointSlot(1), 0) << c.name;
        if (c.effect == 58) {
            EXPECT_EQ(scenarioVariables.eventEngineVariable, INT_MAX) << "saturates";
        }
    }
}

TEST(ScenarioEvents, NewsWithoutTerminator_IsPostedWithinTheField)
{
    EventWorld world;
    EventRecord& event = world.armed(0, 11, 0);
    // The fill covers the last byte too, so the field holds no terminator and a plain string read
    // would run on into whatever follows it.
    std::memset(event.news, 'x', sizeof event.news);
    runScenarioEvents();
    const auto messages = takeMessageLog();
    ASSERT_EQ(messages.size(), 1u);
    // The text is cut to one less than the field's size, the longest text the field can hold with
    // its terminator.
    EXPECT_EQ(messages[0], std::string(sizeof event.news - 1, 'x'));
}

TEST(ScenarioEvents, NewsIsPostedExceptForTheaterOptionsAndStrikes)
{
    struct Case {
        int effect;
        int value;
        bool posted;
    };
    // Effects 60 and 61 use the news as the text of a theater option, so it is not posted as a
    // message. Every case has a text, so a missing message comes from the effect and not from
    // empty news.
    for (const Case& c : {Case{11, 0, true}, Case{60, 3, false}, Case{61, 9999, false}, Case{67, 0, false}, Case{1, 1, true}}) {
        EventWorld world;
        setNews(world.armed(0, c.effect, c.value, 5, 5), "Paris falls");
        runScenarioEvents();
        EXPECT_EQ(takeMessageLog().size(), c.posted ? 1u : 0u) << c.effect;
        if (c.effect == 67) {
            // A strike is not finished by this processing: its event waits in a state of its own
            // instead of becoming executed.
            EXPECT_EQ(eventTable[0].state, kEventStrikePending);
        }
    }
}

TEST(ScenarioEvents, TheaterOptionEffects_AddForTheirForceAndWithdrawFrom9999)
{
    EventWorld world;
    // Effect 61 gives the option to force 2, index 1. The news becomes the option's text, and the
    // value 7 is the event it will set off when chosen.
    setNews(world.armed(0, 61, 7), "Airborne drop");
    runScenarioEvents();
    ASSERT_EQ(countTheaterOptions(1), 1);
    EXPECT_EQ(countTheaterOptions(0), 0);
    EXPECT_STREQ(theaterOptions[1][0].text, "Airborne drop");
    EXPECT_EQ(theaterOptions[1][0].event, 7);
    // The value 9999 withdraws an option instead of naming an event. The second event carries the
    // same text as the option added above. Event 0 has already executed, so it does not add the
    // option again.
    setNews(world.armed(1, 61, 9999), "Airborne drop");
    runScenarioEvents();
    EXPECT_EQ(countTheaterOptions(1), 0);
    clearTheaterOptions();
}

TEST(ScenarioEvents, AChosenTheaterOptionsEventFiresFromTheCurrentTurnOn)
{
    EventWorld world;
    scenarioCalendar.currentTurn = 4;
    forceVariables.globalRecce[1] = 10;
    // Held by a trigger that never comes: force 1 within 5 hexes of a corner it is far from.
    EventRecord& held = world.armed(9, 27, 5, 19, 19);
    // The value 5 now serves twice, as the radius of trigger 1 and as the amount effect 27 adds.
    // The trigger is changed after armed(), which had set it to fire at once.
    held.trigger = 1;
    addTheaterOption(0, "Reconnaissance in force", 9);
    runScenarioEvents();
    EXPECT_EQ(forceVariables.globalRecce[1], 10);  // not chosen: the event waits
    ASSERT_EQ(countTheaterOptions(0), 1);

    // Choosing an option is just this flag; the next processing acts on it.
    theaterOptions[0][0].chosen = 1;
    runScenarioEvents();
    // The chosen option turns its event into a turn event dated to the current turn, 4, which
    // replaces the trigger that held it. It therefore fires in the same call, raising the value
    // from 10 to 15, and the option leaves the list.
    EXPECT_EQ(eventTable[9].trigger, 3);
    EXPECT_EQ(eventTable[9].turn, 4);
    EXPECT_EQ(countTheaterOptions(0), 0);
    EXPECT_EQ(forceVariables.globalRecce[1], 15);
    scenarioCalendar.currentTurn = 0;
    clearTheaterOptions();
}

TEST(ScenarioEvents, EndVictory_BonusForOneForceNoneForBoth)
{
    struct Case {
        bool first;
        bool second;
        int bonus0;
        int bonus1;
    };
    // The bonus is 10 plus the objective values of the whole map, whoever owns them: 3 + 1 + 10 =
    // 14 for either force. When both forces are given the victory in one processing, neither gets
    // a bonus.
    for (const Case& c : {Case{true, false, 4 + 10, 0}, Case{false, true, 0, 14}, Case{true, true, 0, 0}}) {
        EventWorld world;
        terrainGrid[hexIndex(3, 3)].objectiveValue = 3;   // force 1's
        terrainGrid[hexIndex(13, 3)].objectiveValue = 1;  // force 2's
        if (c.first)
            world.armed(0, 8, 0);
        if (c.second)
            world.armed(1, 9, 0);
        runScenarioEvents();
        EXPECT_EQ(forceVariables.victoryModifications[0], c.bonus0);
        EXPECT_EQ(forceVariables.victoryModifications[1], c.bonus1);
        EXPECT_EQ(scenarioVariables.scenarioIsOver, 1);
        // The game over message is posted once, even in the case where two events end the game.
        ASSERT_EQ(headlessHost().postedMessages.size(), 1u);
        EXPECT_EQ(headlessHost().postedMessages[0], GameMessage::GameOver);
    }
}

TEST(ScenarioEvents, WithdrawAndDisband_TakeTheUnitAndItsPartsOffTheMap)
{
    EventWorld world;
    CUnitType* part = world.builder.addUnit(0, 5, 4);
    // Parts are found through `parent`, so this link is what makes the unit follow blue off the
    // map. The unit named `other` has no such link and must stay.
    part->parent = getUnitIndex(world.blue);
    CUnitType* other = world.builder.addUnit(0, 6, 4);
    replacementPools[0][1].available = 2;

    withdrawUnit(getUnitIndex(world.blue), false);
    EXPECT_EQ(unitStatus(world.blue), kStatusWithdrawn);
    EXPECT_EQ(unitStatus(part), kStatusWithdrawn);
    EXPECT_FALSE(isUnitOnMap(world.blue));
    EXPECT_FALSE(isUnitOnMap(part));
    // Withdrawing has to unlink the unit from its hex as well as change its status, or the stack
    // would still name a unit that is no longer on the map.
    EXPECT_EQ(hexUnitHead[hexIndex(4, 4)], kNoUnit);
    EXPECT_NE(world.blue->characteristics & kCharWithdrawnKeepingEquipment, 0u);
    EXPECT_EQ(world.blue->slots[0].number, 10) << "a withdrawn unit keeps its equipment";
    EXPECT_EQ(unitStatus(other), kStatusDefending);

    // Passing true disbands the unit: its 10 pieces of equipment go into the pool, which rises
    // from 2 to 12, and the flag for keeping equipment stays clear.
    withdrawUnit(getUnitIndex(other), true);
    EXPECT_EQ(other->slots[0].number, 0);
    EXPECT_EQ(replacementPools[0][1].available, 12);
    EXPECT_EQ(other->characteristics & kCharWithdrawnKeepingEquipment, 0u);
    EXPECT_NE(other->characteristics & kCharWithdrawn, 0u);
}

TEST(ScenarioEvents, WithdrawArmy_TakesEveryUnitOfTheColourGroup)
{
    EventWorld world;
    CUnitType* sameColour = world.builder.addUnit(0, 7, 7);
    CUnitType* otherColour = world.builder.addUnit(0, 7, 8);
    // Adding 128 * 3 to the icon puts this unit in another colour group of the same force.
    otherColour->iconId = 10 + 128 * 3;
    // The value is the index of a unit, not the number of a group: that unit's force and colour
    // decide who leaves.
    world.armed(0, 36, getUnitIndex(world.blue));
    runScenarioEvents();
    EXPECT_EQ(unitStatus(world.blue), kStatusWithdrawn);
    EXPECT_EQ(unitStatus(sameColour), kStatusWithdrawn);
    EXPECT_EQ(unitStatus(otherColour), kStatusDefending);
    EXPECT_EQ(unitStatus(world.red), kStatusDefending);
    // The sweep runs over the unit table, so it must pass over unused slots. Otherwise they would
    // gain a status and flags and look like withdrawn units.
    EXPECT_NE(unitStatus(unitAt(5)), kStatusWithdrawn) << "empty slots of the table stay empty";
    EXPECT_EQ(unitAt(5)->characteristics, 0u);
}

TEST(ScenarioEvents, FormationOrders_SetOrdersEmphasisAndGarrisonMarks)
{
    EventWorld world;
    world.builder.inFormation(world.blue, 3);
    // Giving attack orders first provides an earlier order to look for after the event has changed
    // it.
    setFormationOrders(formationAt(0, 3), kOrdersAttack);
    // Effect 51 reads the value as the formation, the column as the new orders and the row as the
    // emphasis, so these are not map coordinates.
    world.armed(0, 51, 3, kOrdersGarrison, 2);
    runScenarioEvents();
    const FormationRecord* formation = formationAt(0, 3);
    EXPECT_EQ(formationOrders(formation), kOrdersGarrison);
    // The orders field holds two values: the current orders, read through formationOrders, and the
    // previous ones in the upper 16 bits. Comparing the raw field with an orders constant would
    // therefore go wrong once a formation has changed its orders.
    EXPECT_EQ(formation->orders >> 16, static_cast<std::uint32_t>(kOrdersAttack));
    EXPECT_EQ(formation->emphasis, 2);
    // Garrison orders reach down to the formation's units, which are marked as held out of play.
    // Blue has to be in formation 3 before the event runs for this to happen.
    EXPECT_NE(world.blue->characteristics & kCharHeldOutOfPlay, 0u);
}

}  // namespace
