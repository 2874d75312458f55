// The main window procedure: the order in which a message meets the automated-run check, the
// tooltip, the dialogs, the screen copy and the handlers; the private messages; the input-only
// discard before nested loops.
#include "graphics/screen_fixture.h"

#include "fonts/font_table.h"
#include "fonts/game_font.h"

#include "app/main_window_proc.h"
#include "dialogs/title_screen.h"
#include "dialogs/information/start_dialog.h"
#include "app/program_startup.h"
#include "app/shell_settings.h"
#include "graphics/main_window_messages.h"
#include "graphics/presentation.h"
#include "model/scenario_state.h"
#include "panels/map_panel_manager.h"
#include "panels/button_bar.h"
#include "panels/microview_panels.h"
#include "panels/warfare_panels.h"
#include "panels/status_line.h"
#include "dialogs/units/formation_dialog.h"
#include "panels/unit_view_panels.h"
#include "model/formation_table.h"
#include "model/play_state.h"
#include "pbem/online_turn_transfer.h"
#include "pbem/online_client.h"
#include "text/menu_commands.h"
#include "platform/cursors.h"
#include "platform/file_dialogs.h"
#include "ui/dialog_stack.h"
#include "graphics/game_cursors.h"
#include "support/test_dialog.h"
#include "ui/dialog_services.h"

namespace {

class MainWindowProcTest : public ScreenTest {
protected:
    platform::WindowProc windowProc() override { return mainWindowProc; }

    void SetUp() override
    {
        ScreenTest::SetUp();
        startingUp = false;
        cursorShown = true;
        sizeMoveIdle = true;
        shellOptions.wheelZoomAllowed = true;
        ASSERT_TRUE(rebuildScreenBuffers(false));
        platform::clearMessageQueue();
        calls.clear();
        // The file dialog is where the probe command's handler is seen running; it is cancelled.
        platform::setFileDialogScript([this](const platform::FileDialogRequest&) -> std::optional<std::string> {
            calls.emplace_back("map file dialog");
            if (const auto action = actions.find("map file dialog"); action != actions.end())
                action->second();
            return std::nullopt;
        });
    }

    void TearDown() override
    {
        platform::setFileDialogScript(nullptr);
        startingUp = true;
        nestedLoopActive = false;
        closeAllDialogs();
        ScreenTest::TearDown();
    }

    std::intptr_t send(std::uint32_t message, std::uintptr_t wParam = 0, std::intptr_t lParam = 0)
    {
        return platform::sendMessage(mainWindow, message, wParam, lParam);
    }
};

TEST_F(MainWindowProcTest, ZoomRequests_ReachTheZoomOnlyWithoutAModalPanel)
{
    // The mouse away from the map: the zoom steps back to 1.0 without switching the view.
    cursorPos = LayoutPoint{9999, 0};
    setZoomFactor(1.5f);
    dialogStack().push_back(std::make_shared<zarvonne::test::TestDialog>());
    send(kMsgZoomIn);
    EXPECT_FLOAT_EQ(mapZoom, 1.5f);
    closeAllDialogs();
    send(kMsgZoomIn);
    EXPECT_FLOAT_EQ(mapZoom, 1.0f);
    EXPECT_EQ(currentViewMode, 0);
}

TEST_F(MainWindowProcTest, MessagesMeetTheirHandlersInTheFixedOrder)
{
    struct Case {
        const char* what;
        int state;
        std::uint32_t message;
        std::uintptr_t wParam;
        std::intptr_t lParam;
        std::map<std::string, int> answers;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        // A command that asks for a file shows, through the scripted file dialog, that the routing ran.
        {"command", kStatePlay, platform::WM_COMMAND, static_cast<std::uintptr_t>(command_id::openMapXml), 0, {},
         {"map file dialog"}},
        {"command under a modal dialog", kStatePlay, platform::WM_COMMAND, static_cast<std::uintptr_t>(command_id::openMapXml), 0, {{"topDialogIsModal", 1}},
         {}},
        {"command under a modal dialog on the entry screen", kStateEntryScreen, platform::WM_COMMAND, static_cast<std::uintptr_t>(command_id::openMapXml), 0,
         {{"topDialogIsModal", 1}},
         {"map file dialog"}},
        {"close under a modal dialog", kStatePlay, platform::WM_CLOSE, 0, 0, {{"topDialogIsModal", 1}},
         {}},
        // The leave prompt first brings the turn box up to date; the box is closed unanswered.
        {"close in a game", kStatePlay, platform::WM_CLOSE, 0, 0, {},
         {}},
        {"close on the entry screen", kStateEntryScreen, platform::WM_CLOSE, 0, 0, {},
         {}},
        {"mouse move", kStatePlay, platform::WM_MOUSEMOVE, 0, platform::makeLParam(17, 23), {},
         // The hover update itself stops at once: the test's window is not the active one.
         {}},
        {"left button", kStatePlay, platform::WM_LBUTTONDOWN, 0, 0, {},
         {}},
        {"right button", kStatePlay, platform::WM_RBUTTONDOWN, 0, 0, {},
         {}},
        {"cursor", kStatePlay, platform::WM_SETCURSOR, 0, 0, {},
         {}},
        {"frame sizing cursor", kStatePlay, platform::WM_NCMOUSEMOVE, platform::HTLEFT, 0, {},
         {}},
        {"activation lost", kStatePlay, platform::WM_ACTIVATE, platform::WA_INACTIVE, 0, {},
         {}},
        {"activation", kStatePlay, platform::WM_ACTIVATE, platform::WA_ACTIVE, 0, {},
         {}},
        {"zoom out under a modal panel", kStatePlay, kMsgZoomOut, 0, 0, {{"topDialogIsModal", 1}},
         {}},
        {"zoom on the entry screen", kStateEntryScreen, kMsgZoomIn, 0, 0, {},
         {}},
        // The victory dialog runs to its end: the Escape waiting in the queue closes it.
        {"game ended", kStatePlay, kMsgGameEnded, 0, 0, {{"escapeQueued", 1}}, {}},
        // An online game's result goes to the service (checked below through the upload's outcome).
        {"online game ended", kStatePlay, kMsgGameEnded, 0, 0, {{"onlineGame", 1}, {"escapeQueued", 1}},
         {}},
        {"next music track", kStatePlay, kMsgNextMusic, 0, 0, {},
         {}},
        {"resolution", kStatePlay, kMsgApplyResolution, 0, 0, {},
         {}},
        {"space", kStatePlay, platform::WM_CHAR, ' ', 0, {},
         {}},
    };
    for (const Case& c : cases) {
        programState = c.state;
        answers = c.answers;
        // A modal dialog on top, for the cases that ask for one.
        if (answers.erase("topDialogIsModal") != 0)
            dialogStack().push_back(std::make_shared<zarvonne::test::TestDialog>());
        // An online game in memory, for the cases that play one.
        if (answers.erase("onlineGame") != 0)
            onlineClient().gameList.currentOnlineGame = VostrelCPP::Game{};
        if (answers.erase("escapeQueued") != 0)
            platform::postMessage(mainWindow, platform::WM_KEYDOWN, 27);
        calls.clear();
        send(c.message, c.wParam, c.lParam);
        onlineClient().gameList.currentOnlineGame.reset();
        EXPECT_EQ(calls, c.expected) << c.what;
        if (std::string_view(c.what) == "online game ended") {
            EXPECT_TRUE(lastTurnUpload().attempted) << c.what;
        }
        closeAllDialogs();
        platform::clearMessageQueue();
    }

    // A key reaches the key handler unless a modal panel is on top: F opens the selected
    // formation's dialog.
    programState = kStatePlay;
    selectedFormation = formationAt(0, 0);
    dialogStack().push_back(std::make_shared<zarvonne::test::TestDialog>());
    const auto modalPanel = dialogStack().back();
    send(platform::WM_KEYDOWN, 'F');
    EXPECT_EQ(dialogStack().back(), modalPanel) << "key under a modal panel";
    closeAllDialogs();
    send(platform::WM_KEYDOWN, 'F');
    ASSERT_FALSE(dialogStack().empty()) << "key";
    EXPECT_EQ(dialogStack().back()->dialogId(), kFormationDialogId);
    closeAllDialogs();
    selectedFormation = nullptr;
}

// The reload reads the screen set (its icon set and counters), the 3d bases with the atlases,
// the map sets and the fonts again; in a child process, since the fonts it configures are the
// process's own.
TEST_F(MainWindowProcTest, TheCursorMessage_ShowsTheCurrentGameCursorAgain)
{
    loadCursors();
    currentCursor = gameCursor(CursorId::finger);
    platform::setCursor(nullptr);
    send(platform::WM_SETCURSOR);
    EXPECT_EQ(platform::currentCursor(), gameCursor(CursorId::finger));
    releaseCursors();
    platform::setCursor(nullptr);
}

TEST_F(MainWindowProcTest, TheCaretKey_ReloadsEveryPictureSet)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto reload = [this] {
        programState = kStatePlay;
        calls.clear();
        send(platform::WM_CHAR, '^', 0);
        // The icon set lays the screen out for play again: the map-side panels are opened and
        // the standard set shown.
        return dialogStack().size() == static_cast<std::size_t>(kMapPanelCount) && mapPanelSlots.buttons != nullptr &&
               mapPanelSlots.buttons->visible && mapPanelSlots.statusLine->visible;
    };
    EXPECT_EXIT(std::_Exit(reload() ? 0 : 2), ::testing::ExitedWithCode(0), "");
}

TEST_F(MainWindowProcTest, TheAutomatedRunCheckComesFirst_AndAFinishedOneGameRunEnds)
{
    turnState.automatedRunTarget = kRunOneGame;
    scenarioVariables.scenarioIsOver = 1;
    send(platform::WM_COMMAND, static_cast<std::uintptr_t>(command_id::openMapXml));
    scenarioVariables.scenarioIsOver = 0;
    EXPECT_EQ(turnState.automatedRunTarget, kRunStopReached);
    // The run's end is posted before the command is routed.
    EXPECT_TRUE(pending(platform::WM_DESTROY));
    EXPECT_TRUE(called("map file dialog"));
    turnState.automatedRunTarget = kRunNone;
}

TEST_F(MainWindowProcTest, ADirtyScreenIsCopiedBeforeTheHandlerRuns)
{
    fill(platform::rgb(9, 99, 199));
    screenDirty = 1;
    std::uint8_t dirtyInHandler = 2;
    actions["map file dialog"] = [&] { dirtyInHandler = screenDirty; };
    send(platform::WM_COMMAND, static_cast<std::uintptr_t>(command_id::openMapXml));
    EXPECT_EQ(dirtyInHandler, 0);
    EXPECT_EQ(windowPixel(3, 3), opaque(platform::rgb(9, 99, 199)));
}

TEST_F(MainWindowProcTest, APresentRequestWithACleanScreen_CopiesNothing)
{
    fill(platform::rgb(9, 99, 199));
    screenDirty = 0;
    send(kMsgPresent);
    EXPECT_NE(windowPixel(3, 3), opaque(platform::rgb(9, 99, 199)));
}

TEST_F(MainWindowProcTest, SizeMessages_RebuildOnlyForANewSize)
{
    struct Case {
        const char* what;
        std::uintptr_t kind;
        int width, height;
        bool rebuilds;
    };
    const Case cases[] = {
        {"same size", platform::SIZE_RESTORED, kClient.width, kClient.height, false},
        {"minimised", platform::SIZE_MINIMIZED, 0, 0, false},
        {"empty client", platform::SIZE_RESTORED, 0, 0, false},
        {"new size", platform::SIZE_RESTORED, 500, 350, true},
    };
    for (const Case& c : cases) {
        nestedLoopActive = true;
        screenDirty = 0;
        screenReady = 0;  // the backdrop sets it again
        calls.clear();
        send(platform::WM_SIZE, c.kind, platform::makeLParam(c.width, c.height));
        EXPECT_EQ(screenReady == 1, c.rebuilds) << c.what;
        screenReady = 1;
        EXPECT_EQ(nestedLoopActive, !c.rebuilds) << c.what;
        EXPECT_EQ(screenDirty, 1) << c.what;
        EXPECT_TRUE(pending(kMsgPresent)) << c.what;
        platform::clearMessageQueue();
    }
}

// After the window grew, the panels of the map-only layout stand in the corners of the new map
// area (a dragged one too); in the classic layout they are left where they were.
TEST_F(MainWindowProcTest, AResize_PutsThePanelsInTheNewCorners_OnlyInTheMapOnlyLayout)
{
    // A shown window takes a new client size.
    platform::showWindow(mainWindow, platform::ShowMode::normal);
    for (const bool mapOnly : {true, false}) {
        platform::setClientSize(mainWindow, kClient);
        send(platform::WM_SIZE, platform::SIZE_RESTORED, platform::makeLParam(kClient.width, kClient.height));
        if (mapOnly)
            computeMapOnlyLayout();
        else
            computePanelLayout();
        openMapPanels();
        refreshMapPanels(true);
        const std::shared_ptr<BaseDialog> bar = mapPanelSlots.buttons;
        const std::shared_ptr<BaseDialog> microview = mapPanelSlots.microview;
        const std::shared_ptr<BaseDialog> info = mapPanelSlots.unitInfo;
        bar->moveRootTo(40, 40);
        const BaseDialog::Box before = microview->rootBox();

        const platform::WindowSize grown{1000, 800};
        platform::setClientSize(mainWindow, grown);
        platform::Message m;
        for (int i = 0; i < 50 && platform::clientSize(mainWindow) != grown; ++i)
            platform::peekMessage(m, platform::WindowHandle::none, 0, 0, platform::PM_NOREMOVE);
        if (platform::clientSize(mainWindow) != grown)
            GTEST_SKIP() << "the offscreen window did not take the new size";
        send(platform::WM_SIZE, platform::SIZE_RESTORED, platform::makeLParam(grown.width, grown.height));
        ASSERT_EQ(screenSize, (LayoutSize{grown.width, grown.height}));
        EXPECT_EQ(screenLayout.frameworkPanelsOn, mapOnly ? 1 : 0);
        if (mapOnly) {
            const int unitView = mapPanelSlots.unitViewNew->rootBox().height;
            const int warfare = mapPanelSlots.warfare->rootBox().height;
            const int status = mapPanelSlots.statusLine->rootBox().height;
            EXPECT_EQ(bar->rootBox().left, grown.width - bar->rootBox().width - 3);
            EXPECT_EQ(bar->rootBox().top, 1 + unitView + 5 + warfare + 5);
            EXPECT_EQ(microview->rootBox().left, 1);
            EXPECT_EQ(microview->rootBox().top, grown.height - microview->rootBox().height - 3);
            EXPECT_EQ(info->rootBox().top,
                      grown.height - info->rootBox().height - 3 - (microview->rootBox().height + 5) - (status + 5));
            ASSERT_NE(bar->bitmap(), nullptr);
            EXPECT_EQ(bar->bitmap()->width(), bar->rootBox().width);
        } else {
            EXPECT_EQ(microview->rootBox().top, before.top);
            EXPECT_EQ(bar->rootBox().left, 40);
        }
        closeMapPanels();
    }
}

TEST_F(MainWindowProcTest, ExtraButtonsAndTheWheel_PostZoomRequests)
{
    struct Case {
        std::uint32_t message;
        std::uintptr_t wParam;
        std::uint32_t posted;
    };
    const Case cases[] = {
        {platform::WM_XBUTTONDOWN, platform::makeWParam(platform::MK_XBUTTON1, platform::XBUTTON1), kMsgZoomIn},
        {platform::WM_XBUTTONDOWN, platform::makeWParam(platform::MK_XBUTTON2, platform::XBUTTON2), kMsgZoomOut},
        {platform::WM_MOUSEWHEEL, platform::makeWParam(0, 120), kMsgZoomIn},
        {platform::WM_MOUSEWHEEL, platform::makeWParam(0, -120), kMsgZoomOut},
    };
    for (const Case& c : cases) {
        send(c.message, c.wParam);
        platform::Message m;
        ASSERT_TRUE(platform::peekMessage(m, mainWindow, 0, 0, platform::PM_REMOVE));
        EXPECT_EQ(m.message, c.posted);
        platform::clearMessageQueue();
    }
}

TEST_F(MainWindowProcTest, SlashAndQuestionMark_PostTheFormationPathCommands)
{
    for (const auto& [character, command] : {std::pair{'/', command_id::formationPath},
                                             std::pair{'?', command_id::allFormationPaths}}) {
        send(platform::WM_CHAR, static_cast<std::uintptr_t>(character));
        platform::Message m;
        ASSERT_TRUE(platform::peekMessage(m, mainWindow, 0, 0, platform::PM_REMOVE));
        EXPECT_EQ(m.message, platform::WM_COMMAND);
        EXPECT_EQ(m.wParam, static_cast<std::uintptr_t>(command));
    }
}

TEST_F(MainWindowProcTest, TheDelayedRedraw_ArmsOnceAndPresentsWithTheDialogsRefreshed)
{
    DialogSettings panelSettings;
    panelSettings.modal = false;
    auto panel = std::make_shared<zarvonne::test::TestDialog>(9, panelSettings);
    auto modal = std::make_shared<zarvonne::test::TestDialog>(24);
    dialogStack() = {panel, modal};
    // No status line texts: they would measure with the shared fonts other tests expect untouched.
    const std::uint8_t layoutReady = std::exchange(screenLayout.screenLayoutReady, 0);
    send(kMsgArmDelayedRedraw);
    calls.clear();
    platform::Message m;
    ASSERT_TRUE(platform::getMessage(m));  // the test clock jumps to the timer
    EXPECT_EQ(m.message, platform::WM_TIMER);
    EXPECT_EQ(m.wParam, kTimerDelayedRedraw);
    platform::dispatchMessage(m);
    EXPECT_EQ(panel->refreshes, 2) << "by the timer, then by the presentation";
    EXPECT_EQ(modal->refreshes, 1) << "the modal top dialog by the presentation";
    EXPECT_EQ(modal->presentations, 0) << "pictures are drawn when the screen is shown or read";
    completeComposition();
    EXPECT_EQ(modal->presentations, 1);
    closeAllDialogs();
    screenLayout.screenLayoutReady = layoutReady;
    EXPECT_EQ(screenDirty, 1);
    // One shot: the timer is gone.
    EXPECT_FALSE(platform::killTimer(mainWindow, kTimerDelayedRedraw));
}

TEST_F(MainWindowProcTest, DestroyWakesNestedLoopsAndQuits)
{
    send(platform::WM_DESTROY);
    EXPECT_TRUE(pending(platform::WM_USER));
    platform::Message m;
    while (platform::peekMessage(m, platform::WindowHandle::none, 0, 0, platform::PM_REMOVE) &&
           m.message != platform::WM_QUIT) {
    }
    EXPECT_EQ(m.message, platform::WM_QUIT);
}

TEST_F(MainWindowProcTest, PaintDuringASizeOrMove_WaitsForItsEnd)
{
    auto modal = std::make_shared<zarvonne::test::TestDialog>(24);
    dialogStack().push_back(modal);
    send(platform::WM_ENTERSIZEMOVE);
    EXPECT_FALSE(sizeMoveIdle);
    platform::invalidateWindow(mainWindow);
    send(platform::WM_PAINT);
    EXPECT_EQ(modal->presentations, 0);
    EXPECT_FALSE(platform::hasInvalidArea(mainWindow));
    send(platform::WM_EXITSIZEMOVE);
    EXPECT_TRUE(sizeMoveIdle);
    EXPECT_TRUE(platform::hasInvalidArea(mainWindow));
    send(platform::WM_PAINT);
    EXPECT_GT(modal->presentations, 0);
    closeAllDialogs();
}

TEST_F(MainWindowProcTest, AMessageADialogTakes_GoesNoFurther)
{
    platform::showWindow(mainWindow, platform::ShowMode::normal);
    if (platform::activeWindow() != mainWindow)
        GTEST_SKIP() << "the offscreen window was not activated";
    auto dialog = std::make_shared<zarvonne::test::TestDialog>(24);
    dialog->takesMessage = platform::WM_COMMAND;
    dialogStack().push_back(dialog);
    calls.clear();
    send(platform::WM_COMMAND, 1, 0);
    EXPECT_EQ(calls, (std::vector<std::string>{}));
    closeAllDialogs();
}

TEST_F(MainWindowProcTest, FlushUserMessages_DropsInputAndWakes_KeepsPostedRequests)
{
    for (std::uint32_t message : {kMsgGameEnded, platform::WM_KEYDOWN, platform::WM_USER, kMsgEntryScreen,
                                  platform::WM_LBUTTONDOWN, platform::WM_MOUSEMOVE, platform::WM_DESTROY})
        platform::postMessage(mainWindow, message);
    nestedLoopActive = false;
    flushUserMessages();
    EXPECT_TRUE(nestedLoopActive);
    std::vector<std::uint32_t> left;
    platform::Message m;
    while (platform::peekMessage(m, mainWindow, 0, 0, platform::PM_REMOVE))
        left.push_back(m.message);
    EXPECT_EQ(left, (std::vector<std::uint32_t>{kMsgGameEnded, kMsgEntryScreen, platform::WM_DESTROY}));
}

TEST_F(MainWindowProcTest, TheEntryScreen_SetsStateFourAndPushesTheStartDialog)
{
    programState = kStatePlay;
    dialogStack().push_back(std::make_shared<zarvonne::test::TestDialog>());
    titleHotSpotX = -1;
    send(kMsgEntryScreen);
    EXPECT_EQ(programState, kStateEntryScreen);
    EXPECT_EQ(previousProgramState, kStatePlay);
    // Every dialog closed; only the map-side panels rebuilt since stand on the stack.
    EXPECT_TRUE(std::none_of(dialogStack().begin(), dialogStack().end(), [](const auto& d) {
        return dynamic_cast<zarvonne::test::TestDialog*>(d.get()) != nullptr;
    })) << "every dialog closed";
    // The start dialog stands on top and the backdrop ends in the title box.
    ASSERT_FALSE(dialogStack().empty());
    EXPECT_EQ(dialogStack().back()->dialogId(), kStartDialogId);
    EXPECT_TRUE(dialogStack().back()->visible);
    EXPECT_EQ(titleHotSpotX, titleBoxOrigin().x + 179);
    EXPECT_EQ(screenLayout.frameworkPanelsOn, 1);
    // Below it the set of map-side panels opened anew, of which only the status line shows.
    ASSERT_EQ(dialogStack().size(), static_cast<std::size_t>(kMapPanelCount) + 1);
    EXPECT_EQ(dialogStack().front(), std::shared_ptr<BaseDialog>(mapPanelSlots.unitViewNew));
    for (std::size_t i = 0; i + 1 < dialogStack().size(); ++i) {
        const auto& d = dialogStack()[i];
        EXPECT_EQ(d->visible, d == std::shared_ptr<BaseDialog>(mapPanelSlots.statusLine)) << d->dialogId();
    }
    // Every dialog closed first: the set is made anew each time, with one start dialog.
    const std::shared_ptr<BaseDialog> bar = mapPanelSlots.buttons;
    const std::shared_ptr<BaseDialog> start = dialogStack().back();
    send(kMsgEntryScreen);
    EXPECT_EQ(dialogStack().size(), static_cast<std::size_t>(kMapPanelCount) + 1);
    EXPECT_NE(std::shared_ptr<BaseDialog>(mapPanelSlots.buttons), bar);
    EXPECT_EQ(dialogStack().back()->dialogId(), kStartDialogId);
    EXPECT_NE(dialogStack().back(), start);
    closeAllDialogs();
}

}  // namespace

namespace {

TEST_F(MainWindowProcTest, Maximise_WaitsForTheNewSize_UnlessTheWindowIsMaximisedAlready)
{
    send(platform::WM_SYSCOMMAND, platform::SC_MAXIMIZE);
    EXPECT_EQ(screenReady, 0);
    EXPECT_TRUE(pending(kMsgApplyResolution));
    EXPECT_TRUE(pending(kMsgPresent));
    ASSERT_TRUE(platform::isMaximized(mainWindow));
    // No size change follows for a window that is maximised already, so its screen stays ready.
    screenReady = 1;
    send(platform::WM_SYSCOMMAND, platform::SC_MAXIMIZE);
    EXPECT_EQ(screenReady, 1);
}

TEST_F(MainWindowProcTest, AZoomChange_ArmsTheDelayedRedraw)
{
    setZoomFactor(1.5f);
    EXPECT_TRUE(pending(kMsgArmDelayedRedraw));
}

TEST_F(MainWindowProcTest, AViewMenuCommand_SwitchesTheMapView)
{
    const int savedView = currentViewMode;
    currentViewMode = 0;
    programState = kStatePlay;
    send(platform::WM_COMMAND, static_cast<std::uintptr_t>(command_id::view2dSmall));
    EXPECT_EQ(currentViewMode, 1);
    send(platform::WM_COMMAND, static_cast<std::uintptr_t>(command_id::view3dLarge));
    EXPECT_EQ(currentViewMode, 2);
    currentViewMode = savedView;
}

}  // namespace
