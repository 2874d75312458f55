// Tests of recording a phase and replaying it: the starting positions the watcher may see, the
// event texts, stepping back, and records from a hostile file.
#include "engine/playback_replay.h"

#include <gtest/gtest.h>

#include "engine/turn_playback.h"
#include "model/hex_map.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"

namespace {

using namespace zarvonne::test;

class PlaybackReplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        builder.equipScenario();
        playMode = 'y';
        currentSide = 0;  // force 1 moves, force 2 watches
        mover = unitOf(0, 3, 3);
        hidden = unitOf(0, 8, 8);
        builder.spotMarks(3, 3, 0x0A);  // force 2 sees the mover's hex
        builder.spotMarks(8, 8, 0x00);  // but not this one
        startPlaybackRecording();
    }
    void TearDown() override { playMode = 'n'; }
    CUnitType* unitOf(int force, int column, int row)
    {
        CUnitType* unit = builder.addUnit(force, column, row);
        ScenarioBuilder::giveSlots(unit, {{kEqRifle, 5}});
        return unit;
    }
    ScenarioBuilder builder;
    CUnitType* mover = nullptr;
    CUnitType* hidden = nullptr;
};

TEST_F(PlaybackReplayTest, NothingIsRecordedOutsidePlayByEmail)
{
    const int before = playbackRecordCount;
    playMode = 'n';
    recordPlaybackMark(kPlaybackTurnEnd);
    EXPECT_EQ(playbackRecordCount, before);
}

TEST_F(PlaybackReplayTest, RewindPlacesOnlyWhatTheWatcherSawAndPlaysTheMove)
{
    recordPlaybackEvent(kPlaybackMove, getUnitIndex(mover), 0x0A, 3, 3, 0x0A, 4, 3, 99, kNoUnit);
    recordPlaybackMark(kPlaybackTurnEnd);
    PlaybackReplay replay(1);
    replay.rewind();
    EXPECT_EQ(hexUnitHead[hexIndex(3, 3)], getUnitIndex(mover));
    EXPECT_EQ(hexUnitHead[hexIndex(8, 8)], kNoUnit);  // not seen at the start
    ASSERT_TRUE(replay.stepForward());
    EXPECT_EQ(hexUnitHead[hexIndex(4, 3)], getUnitIndex(mover));
    EXPECT_EQ(hexUnitHead[hexIndex(3, 3)], kNoUnit);
    ASSERT_TRUE(replay.stepForward());
    ASSERT_EQ(replay.texts().size(), 2u);
    EXPECT_NE(replay.texts()[0].find("1 - "), std::string::npos);
    EXPECT_NE(replay.texts()[0].find(" moves."), std::string::npos);
    EXPECT_EQ(replay.texts()[1], "2 - End of turn.");
    EXPECT_FALSE(replay.stepForward());
    EXPECT_TRUE(replay.atEnd());
}

TEST_F(PlaybackReplayTest, UnseenMovesArePlayedOnTheWayAndSaidNotVisible)
{
    recordPlaybackEvent(kPlaybackMove, getUnitIndex(hidden), 0, 8, 8, 0, 9, 8, 99, kNoUnit);
    recordPlaybackEvent(kPlaybackUndo, kNoUnit, 0, 999, 999, 0, 999, 999, 99, kNoUnit);
    PlaybackReplay replay(1);
    replay.rewind();
    ASSERT_TRUE(replay.stepForward());  // the unseen move is played on the way, then the undo
    ASSERT_EQ(replay.texts().size(), 2u);
    EXPECT_EQ(replay.texts()[0], "1 - Enemy unit moves (not visible).");
    EXPECT_EQ(replay.texts()[1], "2 - Your opponent used an \"undo\" at this point.");
    EXPECT_EQ(hexUnitHead[hexIndex(9, 8)], getUnitIndex(hidden));
}

TEST_F(PlaybackReplayTest, StepBackWithoutAnEarlierVisibleEventStaysRewound)
{
    recordPlaybackEvent(kPlaybackMove, getUnitIndex(mover), 0x0A, 3, 3, 0x0A, 4, 3, 99, kNoUnit);
    recordPlaybackEvent(kPlaybackMove, getUnitIndex(mover), 0x0A, 4, 3, 0x0A, 5, 3, 99, kNoUnit);
    PlaybackReplay replay(1);
    replay.rewind();
    replay.stepForward();
    replay.stepBack();  // nothing visible before the first event
    EXPECT_EQ(replay.nextRecord(), replay.firstEvent());
    EXPECT_TRUE(replay.texts().empty());
    replay.stepForward();
    replay.stepForward();
    replay.stepBack();  // back to the first move, played visibly
    EXPECT_EQ(replay.nextRecord(), replay.firstEvent() + 1);
    EXPECT_EQ(hexUnitHead[hexIndex(4, 3)], getUnitIndex(mover));
    ASSERT_EQ(replay.texts().size(), 1u);
}

TEST_F(PlaybackReplayTest, HostileRecordsNeverReachOutsideTheTables)
{
    recordPlaybackEvent(kPlaybackMove, getUnitIndex(mover), 0x0A, 3, 3, 0x0A, 4, 3, 99, kNoUnit);
    // Records as another player's file might hold them.
    PlaybackRecord& bad = playbackRecords[playbackRecordCount - 1];
    bad.unit = 123456;
    bad.column2 = 30000;
    bad.unit2 = -7;
    playbackRecords[2].column = -300;  // a starting position off the map
    PlaybackReplay replay(1);
    replay.rewind();
    while (replay.stepForward()) {
    }
    playbackRecordCount = 500000;  // a count beyond the buffer
    PlaybackReplay bounded(1);
    bounded.rewind();
    int steps = 0;
    while (bounded.stepForward() && steps < 10)
        ++steps;
    SUCCEED();
}

TEST_F(PlaybackReplayTest, DelaysByKind)
{
    const int expected[17] = {0, 200, 1000, 1000, 1000, 1000, 500, 500, 1000, 500, 500, 500, 500, 500, 500, 500, 500};
    for (int kind = 0; kind <= 16; ++kind)
        EXPECT_EQ(PlaybackReplay::delayAfterKind(kind), expected[kind]) << kind;
}

}  // namespace
