// Tests of the replay dialog on the real (offscreen) toolkit: its buttons, menu and texts, playing
// by timer, single steps both ways, and leaving it.
#include "dialogs/vcr_dialog.h"

#include <gtest/gtest.h>

#include "engine/turn_playback.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"

namespace {

using namespace zarvonne::test;

// Force 1 moved one unit twice and ended its turn; force 2 watches.
class VcrDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        builder.equipScenario();
        // A global that outlives the fixture, so TearDown puts it back to 'n'.
        playMode = 'y';
        currentSide = 0;
        CUnitType* mover = builder.addUnit(0, 3, 3);
        ScenarioBuilder::giveSlots(mover, {{kEqRifle, 5}});
        builder.spotMarks(3, 3, 0x0A);
        // Recording starts once the mover stands at 3,3, the hex its first recorded move leaves
        // from.
        startPlaybackRecording();
        recordPlaybackEvent(kPlaybackMove, getUnitIndex(mover), 0x0A, 3, 3, 0x0A, 4, 3, 99, kNoUnit);
        // Starts at 4,3, where the first move ended, so the two records form one continuous path
        // to 5,3.
        recordPlaybackEvent(kPlaybackMove, getUnitIndex(mover), 0x0A, 4, 3, 0x0A, 5, 3, 99, kNoUnit);
        // The mark counts as a record of its own, which is why a full playback shows three lines.
        recordPlaybackMark(kPlaybackTurnEnd);
    }
    void TearDown() override { playMode = 'n'; }

    ScenarioBuilder builder;
};

TEST_F(VcrDialogTest, ShowsTheRecordedForceTheFiveButtonsAndThePlaybackMenu)
{
    VcrDialog vcr(1);
    // The dialog is declared after the object that handles its events, so it is destroyed first.
    auto dialog = platform::openTapeDialog(vcr.spec(), vcr);
    EXPECT_EQ(platform::tapeDialogTitle(*dialog), "Playback of " + std::string(forceName(0)) + " player turn");
    // The order here gives the indexes the other tests press: 0 rewind, 1 stop, 2 single step, 3
    // play, 4 exit.
    EXPECT_EQ(platform::tapeDialogTooltips(*dialog),
              (std::vector<std::string>{"Click here to rewind the playback record.", "Click here to stop playback.",
                                        "Click here to view one playback record.",
                                        "Click here to play the playback record.", "Click here to exit playback."}));
    // The menu has no single step, so its indexes differ from the buttons': Play is 2 here and 3
    // there.
    EXPECT_EQ(platform::tapeDialogMenu(*dialog), (std::vector<std::string>{"&Rewind", "Sto&p", "&Play", "&Exit"}));
    EXPECT_TRUE(platform::tapeDialogLines(*dialog).empty());
}

TEST_F(VcrDialogTest, PlayRunsByTimerToTheEndWithTheDelaysOfEachKind)
{
    VcrDialog vcr(1);
    auto dialog = platform::openTapeDialog(vcr.spec(), vcr);
    platform::pressTapeButton(*dialog, 3, false);  // play
    // Pressing play only starts the timer; the first record appears when it fires.
    EXPECT_EQ(platform::tapeDialogTimerMs(*dialog), 50);
    platform::fireTapeTimer(*dialog);
    EXPECT_EQ(platform::tapeDialogLines(*dialog).size(), 1u);
    EXPECT_EQ(platform::tapeDialogTimerMs(*dialog), 200);  // after a move
    platform::fireTapeTimer(*dialog);
    // The second of these two ticks plays the end mark, which also stops the timer.
    platform::fireTapeTimer(*dialog);
    const std::vector<std::string> lines = platform::tapeDialogLines(*dialog);
    // Must hold before the last line is read, since back() on an empty vector is undefined.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines.back(), "3 - End of turn.");
    EXPECT_EQ(platform::tapeDialogTimerMs(*dialog), -1);  // stopped at the end

    // Play again at the end starts over from the recorded positions.
    platform::pressTapeButton(*dialog, 3, false);
    // The old lines are cleared at once, before the first tick of the new run.
    EXPECT_TRUE(platform::tapeDialogLines(*dialog).empty());
    EXPECT_EQ(platform::tapeDialogTimerMs(*dialog), 50);
    platform::chooseTapeMenuItem(*dialog, 1);  // stop
    EXPECT_EQ(platform::tapeDialogTimerMs(*dialog), -1);
}

TEST_F(VcrDialogTest, StepsForwardAndBackAndLeaves)
{
    VcrDialog vcr(1);
    auto dialog = platform::openTapeDialog(vcr.spec(), vcr);
    platform::pressTapeButton(*dialog, 2, false);
    platform::pressTapeButton(*dialog, 2, false);
    EXPECT_EQ(platform::tapeDialogLines(*dialog).size(), 2u);
    platform::pressTapeButton(*dialog, 2, true);  // the right click steps back
    const std::vector<std::string> back = platform::tapeDialogLines(*dialog);
    ASSERT_EQ(back.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // the first record's line is the one left.
    EXPECT_EQ(back[0].rfind("1 - ", 0), 0u);
    platform::pressTapeButton(*dialog, 0, false);  // rewind
    EXPECT_TRUE(platform::tapeDialogLines(*dialog).empty());
    platform::pressTapeButton(*dialog, 4, false);  // exit
    EXPECT_TRUE(vcr.closed());
    EXPECT_FALSE(platform::tapeDialogOpen(*dialog));
}

}  // namespace
