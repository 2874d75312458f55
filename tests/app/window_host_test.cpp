// The game host of the windowed program: questions, message pumping, the computer's poll, the
// game-over message and the waits.
#include "graphics/screen_fixture.h"

#include "app/window_host.h"
#include "app/turn_reports.h"
#include "dialogs/units/battle_list.h"
#include "engine/turn_sequence.h"
#include "engine/turn_state.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include "support/scenario_builder.h"
#include "app/window_title.h"
#include "graphics/main_window_messages.h"
#include "graphics/presentation.h"
#include "model/shell_settings.h"
#include "panels/classic_unit_box.h"
#include "panels/map_panel_manager.h"
#include "panels/status_line.h"
#include "panels/warfare_panels.h"
#include "options/picture_options.h"
#include "support/scripted_steps.h"
#include "ui/dialog_catalogue.h"
#include "ui/dialog_stack.h"
#include "ui/tooltip_services.h"
#include "graphics/game_cursors.h"

#include <algorithm>

namespace {

class WindowHostTest : public ScreenTest {
protected:
    platform::WindowProc windowProc() override
    {
        return [this](platform::WindowHandle w, std::uint32_t message, std::uintptr_t wp, std::intptr_t lp) {
            if (script.take(message) || filterDialogMessage(w, message, wp, lp))
                return std::intptr_t{0};
            dispatched.push_back(message);
            return std::intptr_t{0};
        };
    }
    void SetUp() override
    {
        ScreenTest::SetUp();
        dispatched.clear();
    }
    void TearDown() override
    {
        closeAllDialogs();
        pictureOptions = PictureOptions{};
        ScreenTest::TearDown();
    }
    WindowHost host;
    zarvonne::test::ScriptedSteps script;
    std::vector<std::uint32_t> dispatched;
};

// The questions are the program's own message box once the window is up: keys 1 and 2 answer,
// a box closed from outside answers no.
TEST_F(WindowHostTest, AskYesNo_IsAnsweredInTheProgramsOwnMessageBox)
{
    struct Case {
        std::function<void()> answer;
        bool yes;
    };
    const Case cases[] = {
        {[] { zarvonne::test::ScriptedSteps::pressKey('1'); }, true},
        {[] { zarvonne::test::ScriptedSteps::pressKey('2'); }, false},
        {[] { closeAllDialogs(); }, false},
    };
    for (const Case& c : cases) {
        std::string title;
        script.add([&] {
            ASSERT_FALSE(dialogStack().empty());
            title = std::string(dialogName(dialogStack().back()->dialogId()));
            c.answer();
        });
        EXPECT_EQ(host.askYesNo("Title", "Really?"), c.yes);
        EXPECT_EQ(title, "AlertDialog");
        // The box is gone; the map-side panels the shell may open again meanwhile are not its.
        const auto& stack = dialogStack();
        EXPECT_TRUE(std::none_of(stack.begin(), stack.end(), [](const auto& d) { return d != nullptr && d->modal; }))
            << "the question's box is still open";
    }
}

TEST_F(WindowHostTest, PumpOneMessage_DispatchesExactlyOne)
{
    platform::postMessage(mainWindow, kMsgPanelRedraw);
    platform::postMessage(mainWindow, kMsgInputDrained);
    EXPECT_TRUE(host.pumpOneMessage());
    EXPECT_EQ(dispatched, (std::vector<std::uint32_t>{kMsgPanelRedraw}));
    EXPECT_TRUE(host.pumpOneMessage());
    EXPECT_FALSE(host.pumpOneMessage());
    EXPECT_EQ(dispatched.size(), 2u);
}

TEST_F(WindowHostTest, PumpOneMessage_LeavesAQuitForTheMainLoop)
{
    platform::postQuitMessage(0);
    EXPECT_FALSE(host.pumpOneMessage());
    platform::Message m;
    EXPECT_FALSE(platform::getMessage(m));
}

TEST_F(WindowHostTest, AQueuedLeftClick_ReachesTheComputersPoll)
{
    platform::postMessage(mainWindow, platform::WM_LBUTTONDOWN, 0, platform::makeLParam(5, 5));
    EXPECT_EQ(host.takeComputerRunInput(), RunInput::LeftClick);
    EXPECT_EQ(host.takeComputerRunInput(), RunInput::None);
    EXPECT_TRUE(dispatched.empty());
}

TEST_F(WindowHostTest, AQueuedLeftClick_InterruptsALongStep)
{
    EXPECT_FALSE(host.interruptRequested());
    platform::postMessage(mainWindow, platform::WM_LBUTTONDOWN);
    EXPECT_TRUE(host.interruptRequested());
    EXPECT_FALSE(host.interruptRequested());
}

TEST_F(WindowHostTest, GameOver_PostsTheGameEndedMessage)
{
    host.postGameMessage(GameMessage::GameOver);
    EXPECT_TRUE(pending(kMsgGameEnded));
}

TEST_F(WindowHostTest, PresentScreen_ReachesTheWindowAtOnce)
{
    fill(drawTargetDc, platform::rgb(1, 2, 3));
    programState = kStateEntryScreen;
    host.presentScreen();
    EXPECT_EQ(windowPixel(7, 7), opaque(platform::rgb(1, 2, 3)));
    EXPECT_EQ(screenDirty, 0);
}

TEST_F(WindowHostTest, Sleep_WaitsUnlessAnimationsAreSkipped)
{
    const std::uint64_t start = host.tickCount();
    host.sleepMs(250);
    EXPECT_EQ(host.tickCount(), start + 250);
    host.skipAnimations = true;
    host.sleepMs(250);
    EXPECT_EQ(host.tickCount(), start + 250);
    EXPECT_TRUE(dispatched.empty()) << "no game input is handled while the host sleeps";
}

TEST_F(WindowHostTest, MapScreenUp_FollowsTheLayout)
{
    screenLayout.screenLayoutReady = 0;
    EXPECT_FALSE(host.isMapScreenUp());
    computeMapOnlyLayout();
    EXPECT_TRUE(host.isMapScreenUp());
}

TEST_F(WindowHostTest, OpenDocument_RefusesAMissingFile)
{
    EXPECT_FALSE(host.openDocument("/nonexistent/manual.pdf"));
}

// Line 1 (the lower) and line 2 (the upper) each keep the other line; the tooltip shows them the
// other way round (its first line is the upper status line).
TEST_F(WindowHostTest, AStatusLineKeepsTheOtherLine)
{
    computePanelLayout();
    host.showStatusLine(1, "lower");
    host.showStatusLine(2, "upper");
    host.showStatusLine(1, "lower again");
    host.showStatusLine(3, "nowhere");
    EXPECT_EQ(statusLineTexts()[0], "lower again");
    EXPECT_EQ(tooltipWindowTexts().line2, "lower again");
    EXPECT_EQ(tooltipWindowTexts().line1, "upper");
}

TEST_F(WindowHostTest, ProgressTextsShowOnlyWithDebugMessages)
{
    computePanelLayout();
    host.showStatusLine(2, "");
    debugStatusMessages = false;
    host.showProgressText("Checking replacements");
    EXPECT_EQ(tooltipWindowTexts().line1, "");
    debugStatusMessages = true;
    host.showProgressText("Checking replacements");
    debugStatusMessages = false;
    EXPECT_EQ(tooltipWindowTexts().line1, "Checking replacements");
}

// With the classic panels the lines are drawn in the status area at the screen's bottom.
TEST_F(WindowHostTest, TheStatusLinesShowInTheClassicStatusArea)
{
    computePanelLayout();
    pictureOptions.textContrast = 2;
    fill(drawTargetDc, platform::rgb(200, 0, 0));
    presentScreen(false, true);
    host.showStatusLine(1, "A");
    completeComposition();
    const platform::Surface& screen = surfaceOf(screenBufferDc);
    EXPECT_EQ(screen.pixelAt(statusLineRect.x + 9, statusLineRect.y + kStatusLine1Offset),
              opaque(platform::rgb(24, 24, 24)));
    EXPECT_EQ(screen.pixelAt(statusLineRect.x + 9, statusLineRect.y + kStatusLine2Offset),
              opaque(platform::rgb(200, 0, 0)));
}

TEST_F(WindowHostTest, TheBusyCursorIsTheGamesBusySection)
{
    host.setBusyCursor(true);
    EXPECT_TRUE(busyCursorShown());
    host.setBusyCursor(false);
    EXPECT_FALSE(busyCursorShown());
}

TEST_F(WindowHostTest, RedrawRequestsReachTheirParts)
{
    // The unit panels: in the classic layout the unit box shows the selected unit.
    const std::uint8_t framework = screenLayout.frameworkPanelsOn;
    screenLayout.frameworkPanelsOn = 0;
    CUnitType other{};
    displayedUnit = &other;
    host.redraw(RedrawRequest::UnitPanels);
    EXPECT_EQ(displayedUnit, selectedUnit);
    screenLayout.frameworkPanelsOn = framework;
    // The air war table draws its figures again, when it is shown.
    openWarfarePanel();
    const std::shared_ptr<MapPanelWarfare> warfare = mapPanelSlots.warfare;
    warfare->dirty = true;
    host.redraw(RedrawRequest::WarfarePanel);
    EXPECT_TRUE(warfare->dirty) << "hidden: left for later";
    warfare->visible = true;
    host.redraw(RedrawRequest::WarfarePanel);
    EXPECT_FALSE(warfare->dirty);
    ASSERT_NE(warfare->bitmap(), nullptr);
    // The objective-track mark is the title routines' (tested with them); without a menu bar the
    // request changes nothing.
    host.redraw(RedrawRequest::ObjectiveTrackMenu);
    platform::setWindowTitle(mainWindow, "old");
    host.redraw(RedrawRequest::WindowTitle);
    EXPECT_EQ(platform::windowTitle(mainWindow), mainWindowTitleText());
}

// The start of the player's turn shows the other side's battles of its last phase only when
// there were some: an empty list would stand over the map and take every key and click.
TEST_F(WindowHostTest, TurnStart_ShowsTheOtherSidesBattleListOnlyWhenThereWereBattles)
{
    zarvonne::test::ScenarioBuilder builder(9, 9);
    builder.addUnit(0, 2, 2);
    builder.addUnit(1, 6, 6);
    setGameHost(&host);
    programState = kStatePlay;
    computerSides = 2;  // both sides played here
    for (const bool battle : {false, true}) {
        resetNewsLists();
        currentSide = 1;
        syncNewsTurn();
        if (battle)
            createTurnReport(0, "Battle at Osk", 0, 0, 6, 6);
        int shownForce = -1;
        script.add([&] {
            if (auto* list = dialogStack().empty() ? nullptr : dynamic_cast<AllBattlesDialog*>(dialogStack().back().get()))
                shownForce = list->force;
            closeAllDialogs();
        });
        TurnState state{};
        chooseFirstSide(state);
        script.take(zarvonne::test::kScriptStep);  // left over when nothing opened
        EXPECT_EQ(currentSide, 0);
        EXPECT_EQ(shownForce, battle ? 1 : -1) << (battle ? "one battle" : "no battle");
        EXPECT_TRUE(dialogStack().empty());
    }
    resetNewsLists();
    setGameHost(nullptr);
    programState = kStateEntryScreen;
}

}  // namespace
