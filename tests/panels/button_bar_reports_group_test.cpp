// The " REPORTS " group of the button bar: every place of the grid, the briefing commands, the
// theater picture, the unit panel toggle, the formation tracks and move planning.
#include "panels/button_bar_reports_group.h"

#include "panels/button_bar_fixture.h"

#include "engine/unit_selection.h"
#include "model/formation_table.h"
#include "model/theater_options.h"
#include "text/menu_commands.h"

#include <gtest/gtest.h>

namespace zarvonne::test {
namespace {

// Drives group 2 of the button bar: a test prepares scenario and program state, opens the grid,
// clicks a button and looks at the effect. Effects leave by three routes: commands posted to the
// main window's queue, direct calls to the opponent hook that the fixture records, and a mode flag
// with refreshed unit panels. Pictures, texts and click actions are fixed when the grid is built,
// so state is set before opening or followed by a rebuild. Button identity tells whether a click
// kept the grid or replaced it.
class ReportsGroupTest : public ButtonBarTest {
protected:
    std::shared_ptr<MapPanelButtons> openReportsGroup() { return openBarOnGroup(2); }
};

TEST_F(ReportsGroupTest, EveryPlaceShowsItsPictureAndTexts)
{
    // Added before the bar opens because the theater button picks its picture at build time: 1210
    // with an option to show, 1211 without.
    addTheaterOption(0, "Call up the reserves", 1);
    std::shared_ptr<MapPanelButtons> bar = openReportsGroup();
    ASSERT_NE(bar, nullptr);
    // These texts hold for play outside move planning, with the group composition mode at 0; that
    // is why the last column shows 1811 and the disabled Move PO picture 1512.
    const std::vector<std::string> columns[4] = {
        {"1101 | Click here to view the situation briefing. | This is the situation briefing button.",
         "1103 | Click here to view the air briefing. | This is the air briefing button.",
         "1105 | Click here to view expected reinforcements. | This is the expected reinforcements button.",
         "1506 | Click here to view formation PO tracks. | This is the formation PO tracks button."},
        {"1100 | Click here to view the scenario briefing. | This is the scenario briefing button.",
         "1104 | Click here to view recent news. | This is the recent news button.",
         "1410 | Click here to view recent reinforcements. | This is the recent reinforcements briefing button.",
         "1507 | Click here to view all PO tracks. | This is the all PO tracks button."},
        {"1102 | Click here to view the weather briefing. | This is the weather briefing button.",
         "1106 | Click here to view the inventory and replacements briefing. | This is the inventory and "
         "replacements button.",
         "1210 | Click here to view the theater briefing. | This is the theater briefing button.",
         "1508 | Click here for PO Mode. | PO(AI) View."},
        {"512 | Click here to end your turn. | Current force : Blue.",
         "4 | Can not undo previous action. | This is the undo button.",
         "1811 | Click here to toggle the Unit Panel to Group Composition. | Unit Panel is in Stack Display Mode",
         "1512 | Activate the PO Mode button to enable this button. | The Move PO button is in Safe Mode."},
    };
    for (int column = 0; column < 4; ++column)
        EXPECT_EQ(describeColumn(*bar, column), columns[column]) << "column " << column;
}

TEST_F(ReportsGroupTest, CommandButtonsPostTheirCommandOnceAndKeepTheGrid)
{
    std::shared_ptr<MapPanelButtons> bar = openReportsGroup();
    ASSERT_NE(bar, nullptr);
    namespace cmd = command_id;
    struct Case {
        int column;
        int k;
        int command;
    };
    // One row per button of the first three columns. The fourth column is left out because its
    // buttons do not simply post one command and stay as they are.
    const Case cases[] = {
        {0, 0, cmd::situationBriefing},      {1, 0, cmd::scenarioBriefing}, {2, 0, cmd::weatherBriefing},
        {0, 1, cmd::airBriefing},            {1, 1, cmd::recentNews},       {2, 1, cmd::replacements},
        {0, 2, cmd::expectedReinforcements}, {1, 2, cmd::recentReinforcements}, {2, 2, cmd::theaterOptions},
        {0, 3, cmd::formationPath},          {1, 3, cmd::allFormationPaths}, {2, 3, cmd::planMoves},
    };
    for (const Case& c : cases) {
        // Kept across the click so that the comparison below cannot be met by a new button at a
        // reused address.
        const auto button = buttonAt(*bar, c.column, c.k);
        clickCell(*bar, c.column, c.k);
        // Comparing the whole list catches a command posted twice as well as a wrong one. Draining
        // also empties the queue, so the next case starts clean; openBar did the same for the
        // first.
        EXPECT_EQ(drainCommands(), std::vector<int>{c.command}) << c.column << "," << c.k;
        EXPECT_EQ(buttonAt(*bar, c.column, c.k), button) << c.column << "," << c.k;
    }
    // The table above compares constants with what the buttons post, which would still pass if a
    // constant changed; these lines pin the numbers themselves.
    EXPECT_EQ(cmd::situationBriefing, 40068);
    EXPECT_EQ(cmd::scenarioBriefing, 40081);
    EXPECT_EQ(cmd::weatherBriefing, 40070);
    EXPECT_EQ(cmd::airBriefing, 40078);
    EXPECT_EQ(cmd::recentNews, 40069);
    EXPECT_EQ(cmd::replacements, 40041);
    EXPECT_EQ(cmd::expectedReinforcements, 40071);
    EXPECT_EQ(cmd::recentReinforcements, 40194);
    EXPECT_EQ(cmd::theaterOptions, 40223);
}

TEST_F(ReportsGroupTest, PicturesAndTextsFollowTheStateAtTheLastBuild)
{
    struct Case {
        int state;
        int pathMode;
        bool theaterOptions;
        int theater;
        const char* formationTrack;
        const char* allTracks;
        const char* poMode;
        const char* movePo;
    };
    // Line mode 1 turns the formation button into its hide form, 1502, and mode 2 does so for the
    // all-tracks button, 1503; neither affects the other. Move planning changes the PO Mode button
    // to its exit form, 1504, and enables Move PO.
    const Case cases[] = {
        {kStatePlay, 0, false, 1211, "1506 | Click here to view formation PO tracks.",
         "1507 | Click here to view all PO tracks.", "1508 | Click here for PO Mode.",
         "1512 | Activate the PO Mode button to enable this button. | The Move PO button is in Safe Mode."},
        {kStatePlay, 1, true, 1210, "1502 | Click here to hide formation PO tracks.",
         "1507 | Click here to view all PO tracks.", "1508 | Click here for PO Mode.",
         "1512 | Activate the PO Mode button to enable this button. | The Move PO button is in Safe Mode."},
        {kStateMovePlanning, 2, false, 1211, "1506 | Click here to view formation PO tracks.",
         "1503 | Click here to hide all PO tracks.", "1504 | Click here to exit PO Mode.",
         "1505 | Click here to move the PO. | This is the move PO button."},
    };
    std::shared_ptr<MapPanelButtons> bar = openReportsGroup();
    ASSERT_NE(bar, nullptr);
    for (const Case& c : cases) {
        builder = std::make_unique<ScenarioBuilder>();  // no theater options, in play
        // Has to follow the new builder, which puts the program in play and would overwrite the
        // planning state of the last row.
        programState = c.state;
        mapView.formationLineMode = c.pathMode;
        if (c.theaterOptions)
            addTheaterOption(0, "Call up the reserves", 1);
        rebuild(*bar);
        // True only when the text begins with the prefix, since rfind from position 0 can match
        // nowhere later. The table can so leave out the status part of three of the buttons.
        const auto starts = [](const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; };
        EXPECT_EQ(buttonAt(*bar, 2, 2)->imageIndex, c.theater);
        EXPECT_PRED2(starts, describe(*buttonAt(*bar, 0, 3)), c.formationTrack);
        EXPECT_PRED2(starts, describe(*buttonAt(*bar, 1, 3)), c.allTracks);
        EXPECT_PRED2(starts, describe(*buttonAt(*bar, 2, 3)), c.poMode);
        EXPECT_EQ(describe(*buttonAt(*bar, 3, 3)), c.movePo);
        // Outside move planning the Move PO button is still built, but without a click action, so
        // it ignores clicks.
        EXPECT_EQ(static_cast<bool>(buttonAt(*bar, 3, 3)->clickAction), c.state == kStateMovePlanning);
    }
    programState = kStatePlay;
}

// The two mouse buttons take different routes: left posts a command and leaves the grid alone,
// right calls the opponent hook at once and rebuilds the grid.
TEST_F(ReportsGroupTest, MovePoLeftPostsTheCommandAndRightMovesTheSelectedFormationOnly)
{
    CUnitType* unit = builder->addUnit(0, 4, 4);
    builder->inFormation(unit, 3);
    // Set before the bar opens, because Move PO gets its click action at build time.
    programState = kStateMovePlanning;
    std::shared_ptr<MapPanelButtons> bar = openReportsGroup();
    ASSERT_NE(bar, nullptr);

    // A weak pointer, so that the test itself does not keep the button alive when the right click
    // replaces the grid.
    std::weak_ptr<StandardLargeButtonComponent> button = buttonAt(*bar, 3, 3);
    clickCell(*bar, 3, 3);
    EXPECT_EQ(drainCommands(), std::vector<int>{command_id::executeMoves});
    EXPECT_TRUE(computerRuns.empty());
    EXPECT_FALSE(button.expired()) << "the left click keeps the grid";

    clickCell(*bar, 3, 3, true);
    // With nothing selected the hook gets 2000 in place of a formation number, and true for the
    // first move as no round has been used.
    EXPECT_EQ(computerRuns, (std::vector<ComputerRun>{{true, 2000}})) << "no formation selected";
    EXPECT_TRUE(drainCommands().empty());
    EXPECT_TRUE(button.expired()) << "the right click rebuilds the grid";

    // The unit was put in formation 3, so selecting it makes the right click pass 3 instead of
    // 2000. Two used rounds turn the first-move flag to false.
    selectUnit(unit);
    turnRoundsUsed = 2;
    // clickCell looks the button up again, so it finds the one built by the previous right click.
    clickCell(*bar, 3, 3, true);
    EXPECT_EQ(computerRuns.back(), (ComputerRun{false, 3}));
    // The TearDown of ButtonBarTest assigns neither of these two globals, so both are put back
    // here.
    turnRoundsUsed = 0;
    programState = kStatePlay;
}

TEST_F(ReportsGroupTest, UnitPanelButtonTogglesTheModeAndRefreshesTheShownUnitPanel)
{
    // Unit panels as plain panels of their ids: the unit view shown, the group composition not.
    auto unitView = std::make_shared<TestDialog>(38, panelSettings(3));
    auto stackPanel = std::make_shared<TestDialog>(37, panelSettings(3));
    // Both panels get the same minimal content, as the test counts their refreshes and does not
    // look at what they draw.
    for (const auto& panel : {unitView, stackPanel})
        panel->build = [](TestDialog& d) {
            d.root = makeRoot();
            addBox(*d.root, 20, 20);
        };
    showPanelDialog(unitView);
    showPanelDialog(stackPanel);
    // Hidden but still open, so the test can tell skipping a hidden panel from not finding one.
    stackPanel->visible = false;
    std::shared_ptr<MapPanelButtons> bar = openReportsGroup();
    ASSERT_NE(bar, nullptr);
    // The bar must be opened last: clicks go to the active window, and a unit panel on top would
    // get them instead.
    ASSERT_EQ(dialogStack().back(), bar);
    // Showing the panels and opening the bar may already have refreshed them, so counting starts
    // here.
    unitView->refreshes = 0;
    stackPanel->refreshes = 0;

    clickCell(*bar, 3, 2);
    EXPECT_EQ(groupCompositionMode, 1);
    EXPECT_EQ(describe(*buttonAt(*bar, 3, 2)),
              "2011 | Click here to toggle the Unit Panel to Unit Stack. | Unit Panel is in Group Composition Display "
              "Mode");
    // At least one refresh is asked for, as the exact number does not matter; for the hidden panel
    // it must be exactly none.
    EXPECT_GE(unitView->refreshes, 1);
    EXPECT_EQ(stackPanel->refreshes, 0) << "a hidden panel is not refreshed";

    // The second click goes to the button in its new state and must bring back both the mode and
    // the first picture, which shows a toggle rather than a one-way switch.
    clickCell(*bar, 3, 2);
    EXPECT_EQ(groupCompositionMode, 0);
    EXPECT_EQ(buttonAt(*bar, 3, 2)->imageIndex, 1811);
}

}  // namespace
}  // namespace zarvonne::test
