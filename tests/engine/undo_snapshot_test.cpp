// Tests of the undo snapshot: every block and value comes back, the generator repeats its draws,
// one level only, and the playback records of an undone action.
#include "engine/undo_snapshot.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/move_placement.h"
#include "engine/turn_playback.h"
#include "engine/turn_sequence.h"
#include "engine/turn_state.h"
#include "engine/unit_selection.h"
#include "model/formation_table.h"
#include "base/game_host.h"
#include "model/helicopter_lift.h"
#include "model/hex_map.h"
#include "model/hex_stacks.h"
#include "model/lift_log.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "base/text_helpers.h"
#include "model/transport.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"

namespace {

using namespace zarvonne::test;

TEST(UndoSnapshot, RestoresEveryBlockAndValue)
{
    ScenarioBuilder builder;
    builder.seed(1234);
    CUnitType* unit = builder.addUnit(0, 4, 4);
    builder.inFormation(unit, 3).supplyPoint(1, 7, 7, 50).event(12, 1, 5, 3, 9);
    selectUnit(unit);
    forceVariables.nukesAvailable[1][1] = 3;
    replacementPools[0][17].available = 8;

    saveUndoSnapshot();
    EXPECT_EQ(undoAvailable, 1);

    terrainGrid[hexIndex(4, 4)].byteAt(kFeatureForest) = 1;
    unit->readiness = 1;
    unit->column = 9;
    formationTable[0][3].proficiency = 99;
    copyBoundedText(forceNames[1].name, sizeof forceNames[1].name, "Changed");
    hexUnitHead[hexIndex(4, 4)] = kNoUnit;
    eventTable[12].effect = 0;
    supplyPoints[1][0].supply = 1;
    replacementPools[0][17].available = 0;
    forceVariables.nukesAvailable[1][1] = 0;
    forceVariables.chemicalsUsed[0] = 5;
    scenarioVariables.scenarioIsOver = 1;
    rnd(1, 100);
    selectedUnit = nullUnit;
    removeUnitFromFormation(unit, 3);

    undoLastAction(true);
    EXPECT_EQ(undoAvailable, 0);
    EXPECT_EQ(terrainGrid[hexIndex(4, 4)].byteAt(kFeatureForest), 0);
    EXPECT_EQ(unit->column, 4);
    EXPECT_NE(unit->readiness, 1);
    EXPECT_NE(formationTable[0][3].proficiency, 99);
    EXPECT_EQ(forceName(1), "Red");
    EXPECT_EQ(hexUnitHead[hexIndex(4, 4)], getUnitIndex(unit));
    EXPECT_EQ(eventTable[12].effect, 5);
    EXPECT_EQ(supplyPoints[1][0].supply, 50);
    EXPECT_EQ(replacementPools[0][17].available, 8);
    EXPECT_EQ(forceVariables.nukesAvailable[1][1], 3);
    EXPECT_EQ(forceVariables.chemicalsUsed[0], 0);
    EXPECT_EQ(scenarioVariables.scenarioIsOver, 0);
    EXPECT_EQ(rndState, 1234u);
    EXPECT_EQ(selectedUnit, unit);
    EXPECT_EQ(selectedFormation, &formationTable[0][3]);
    EXPECT_EQ(getUnitFormationIndex(unit), 3);
}

TEST(UndoSnapshot, ARepeatedActionDrawsTheSameNumbers)
{
    ScenarioBuilder builder;
    builder.seed(99);
    saveUndoSnapshot();
    std::vector<int> first;
    for (int i = 0; i < 10; ++i)
        first.push_back(rnd(1, 1000));
    undoLastAction(false);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(rnd(1, 1000), first[i]);
}

TEST(UndoSnapshot, OneLevelOnly)
{
    ScenarioBuilder builder;
    headlessHost().mapScreenUp = true;
    CUnitType* unit = builder.addUnit(0, 4, 4);
    unit->readiness = 50;
    saveUndoSnapshot();
    unit->readiness = 40;
    undoLastAction(true);
    EXPECT_EQ(unit->readiness, 50);
    ASSERT_FALSE(headlessHost().statusLines[0].empty());
    EXPECT_EQ(headlessHost().statusLines[0].back(), "Last action has been undone.");
    unit->readiness = 30;
    undoLastAction(true);
    EXPECT_EQ(unit->readiness, 30);
    EXPECT_EQ(headlessHost().statusLines[1].back(), "Can not undo last action.");
    // The silent form restores whatever the snapshot holds.
    undoLastAction(false);
    EXPECT_EQ(unit->readiness, 50);
}

TEST(UndoSnapshot, AnUndoneActionsRecordsGiveWayToAnUndoRecord)
{
    ScenarioBuilder builder;
    playMode = 'y';
    for (int i = 0; i < 5; ++i)
        recordPlaybackMark(kPlaybackMove);
    saveUndoSnapshot();
    for (int i = 0; i < 3; ++i)
        recordPlaybackMark(kPlaybackMove);
    EXPECT_EQ(playbackRecordCount, 8);
    undoLastAction(true);
    EXPECT_EQ(playbackRecordCount, 6);
    EXPECT_EQ(playbackRecords[5].code, kPlaybackUndo);
    EXPECT_EQ(playbackRecords[5].column, kOffMap);
    EXPECT_EQ(playbackRecords[6].code, kPlaybackEnd);
}

TEST(UndoSnapshot, AHandOverEndsTheUndo)
{
    ScenarioBuilder builder;
    CUnitType* blue = builder.addUnit(0, 4, 4);
    CUnitType* red = builder.addUnit(1, 9, 9);
    builder.inFormation(blue, 0).inFormation(red, 0);
    programState = kStateMapEditor;  // no side-start work, only the hand-over itself
    saveUndoSnapshot();
    EXPECT_FALSE(switchSides(false));
    EXPECT_EQ(currentSide, 1);
    EXPECT_EQ(undoAvailable, 0);
}

TEST(UndoSnapshot, CopiesTheEightBlocks)
{
    EXPECT_EQ(undoSnapshotBytes(), 61072104u);
}

// Undoing a helicopter lift brings back where the lift before it started and whose lift it took,
// which a unit still lifted needs to be put back and to give its lift back.
TEST(UndoSnapshot, UndoingALiftRestoresItsOriginAndLog)
{
    ScenarioBuilder builder;
    builder.equipScenario();
    scenarioEnvironment.scale = 10;  // a helicopter reach of 2 hexes
    auto unitWith = [&](int column, int row, int type, int items) {
        CUnitType* unit = builder.addUnit(0, column, row);
        ScenarioBuilder::giveSlots(unit, {{type, items}});
        builder.inFormation(unit, 0);
        formationTable[0][0].state = 1;
        return unit;
    };
    CUnitType* first = unitWith(5, 5, kEqRifle, 10);
    CUnitType* firstLift = unitWith(6, 5, kEqHeli, 100);
    CUnitType* second = unitWith(12, 12, kEqRifle, 10);
    unitWith(12, 13, kEqHeli, 100);
    ASSERT_GT(boardHelicopters(first), 0);
    ASSERT_EQ(liftLog.count, 1);

    saveUndoSnapshot();
    ASSERT_GT(boardHelicopters(second), 0);
    EXPECT_EQ(liftOrigin.column, 12);
    EXPECT_NE(liftLog.entries[0].unit, getUnitIndex(firstLift));

    undoLastAction(false);
    EXPECT_EQ(unitStatus(second), kStatusDefending);
    EXPECT_EQ(liftOrigin.column, 5);
    EXPECT_EQ(liftOrigin.row, 5);
    EXPECT_EQ(liftLog.count, 1);
    EXPECT_EQ(liftLog.entries[0].unit, getUnitIndex(firstLift));
    // The first unit, still lifted, goes back to its own origin.
    placeUnitInHex(first, 6, 6, false, false);
    returnUnitToLiftOrigin(first, false);
    EXPECT_EQ(first->column, 5);
    EXPECT_EQ(first->row, 5);
}

}  // namespace

