// The program states: each state's menu bar, the transitions, and the question before leaving a
// game with its four kinds and everything that skips it.
#include "command_fixture.h"

#include "app/command_handlers.h"
#include "dialogs/information/scenario_browser.h"
#include "ui/dialog_stack.h"
#include "files/scenario_file.h"
#include "files/scenario_file_stream.h"
#include "mapview/interaction_modes.h"
#include "options/player_options.h"
#include "ui/base_dialog.h"
#include "model/formation_table.h"
#include "model/unit_table.h"
#include "platform/message_queue.h"
#include "platform/window_menus.h"
#include "text/menu_commands.h"

namespace {

namespace cmd = command_id;

// Checks how the program moves between play, the editors and the entry screen, which menu each
// state gets, and when a command may leave the current game. Most tests set the global state,
// queue the player's answers, run one command and then look at the state, the recorded questions
// or the message queue. Answers must be ready first because a question is settled inside the
// command that asks it. Choice answers count buttons from 1 (Cancel, save, go on), with 0 for a
// box closed without a button, while the recorded button list counts from 0.
class ProgramStatesTest : public CommandTest {};

TEST_F(ProgramStatesTest, EachStateHasItsMenu)
{
    const std::pair<int, const char*> cases[] = {
        {kStatePlay, "GAME_MENU"},        {kStateMovePlanning, "GAME_MENU"},   {kStateMapEditor, "EDITOR_MENU"},
        {kStateForceEditor, "OOB_MENU"},  {kStateDeploymentEditor, "DEPLOYMENT_MENU"},
        {kStateEntryScreen, "ENTRY_MENU"}, {kStateReplay, "VCR_MENU"},
    };
    for (const auto& [state, menu] : cases)
        EXPECT_STREQ(menuNameOfState(state), menu) << state;
    EXPECT_STREQ(menuNameOfState(7), "");
}

TEST_F(ProgramStatesTest, EnteringTheForceEditor_StartsAtForceOnesFirstUnit)
{
    programState = kStatePlay;
    // Side, unit and formation all start in the second force, so the call has to move each one
    // back to index 0.
    currentSide = 1;
    selectedUnit = unitAt(kUnitsPerForce + 3);
    selectedFormation = formationAt(1, 2);
    enterForceEditor();
    EXPECT_EQ(programState, kStateForceEditor);
    EXPECT_EQ(previousProgramState, kStatePlay);
    EXPECT_EQ(selectedUnit, unitAt(0));
    EXPECT_EQ(selectedFormation, formationAt(0, 0));
    EXPECT_EQ(currentSide, 0);
    // The force editor's menu is installed: it has the force editor's modify commands.
    const auto menu = platform::windowMenu(mainWindow);
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->findItem(cmd::forceProficiencyAdd) != nullptr);
}

TEST_F(ProgramStatesTest, EnteringTheDeploymentEditor_PlacesUnitsWhateverModeTheLastVisitLeft)
{
    for (int left = 0; left < kInteractionModes; ++left) {
        // Set again on each pass, because the call before left the deployment editor's state
        // behind and previousProgramState is expected to be the map editor.
        programState = kStateMapEditor;
        interactionMode = left;
        enterDeploymentEditor();
        EXPECT_EQ(programState, kStateDeploymentEditor);
        EXPECT_EQ(previousProgramState, kStateMapEditor);
        EXPECT_EQ(interactionMode, kModePlaceUnit) << "left in mode " << left;
    }
}

TEST_F(ProgramStatesTest, GoToGame_CancelledReturnsToTheStateItCameFrom)
{
    programState = kStateForceEditor;
    // The scenario browser, left with Escape; no file dialog.
    platform::appendScriptedInput({mainWindow, platform::WM_KEYDOWN, platform::VK_ESCAPE, 0});
    command(cmd::goToGame);
    EXPECT_TRUE(fileDialogs.empty());
    EXPECT_EQ(programState, kStateForceEditor);
    EXPECT_EQ(dialogCount(), 0);
}

// One row of the leaving question: the first fields set up the game and give the player's answer,
// the rest say what must follow. saveOffered and honesty are compared only in rows where asked is
// true.
struct LeaveCase {
    const char* what;
    LeaveKind kind;
    int state;
    char mode;
    bool unsaved;
    bool over;
    bool skip;
    bool sent;
    bool handedOver;
    int answer;
    // Expected:
    bool asked;
    bool saveOffered;
    bool goesOn;
    bool honesty;
};

TEST_F(ProgramStatesTest, LeavePrompt_AskedOnlyWhenSomethingCanBeLost)
{
    // In the map editor the close question depends on unsaved changes; in play it comes even
    // without them. A finished scenario, the skip flag and a turn handed over each suppress it
    // although unsaved is set. New or open during play by e-mail is the one row that asks nothing
    // and still refuses to go on.
    const LeaveCase cases[] = {
        {"close in the editor without changes", LeaveKind::Close, kStateMapEditor, 'n', false, false, false, false,
         false, 1, false, false, true, false},
        {"close in the editor with changes, cancelled", LeaveKind::Close, kStateMapEditor, 'n', true, false, false,
         false, false, 1, true, true, false, false},
        {"close during play always asks", LeaveKind::Close, kStatePlay, 'n', false, false, false, false, false, 3,
         true, true, true, false},
        {"a box closed without a button cancels", LeaveKind::Close, kStatePlay, 'n', false, false, false, false,
         false, 0, true, true, false, false},
        {"scenario over: never asked", LeaveKind::Close, kStatePlay, 'n', true, true, false, false, false, 1, false,
         false, true, false},
        {"skip flag: never asked", LeaveKind::GoToGame, kStatePlay, 'n', true, false, true, false, false, 1, false,
         false, true, false},
        {"turn handed over: never asked", LeaveKind::Close, kStatePlay, 'y', true, false, false, false, true, 1,
         false, false, true, false},
        {"new or open in play by e-mail does nothing", LeaveKind::NewOrOpen, kStatePlay, 'y', false, false, false,
         false, false, 3, false, false, false, false},
        {"go to editor outside play asks nothing", LeaveKind::GoToEditor, kStateForceEditor, 'n', true, false,
         false, false, false, 1, false, false, true, false},
        {"go to editor from play asks", LeaveKind::GoToEditor, kStatePlay, 'n', false, false, false, false, false, 3,
         true, true, true, false},
        {"close in play by e-mail before the hand-over: no save, honesty notice", LeaveKind::Close, kStatePlay, 'y',
         false, false, false, false, false, 3, true, false, true, true},
        {"close in play by e-mail after the turn was sent", LeaveKind::Close, kStatePlay, 'y', false, false, false,
         true, false, 3, true, true, true, false},
    };
    for (const LeaveCase& c : cases) {
        programState = c.state;
        previousProgramState = kStateEntryScreen;
        playMode = c.mode;
        gameChangedMark = c.unsaved;
        scenarioVariables.scenarioIsOver = c.over ? 1 : 0;
        skipLeavePrompt = c.skip;
        pbemTurnSent = c.sent;
        // 999 rounds used is how these rows mark a turn as handed over; 0 leaves it open.
        turnRoundsUsed = c.handedOver ? 999 : 0;
        choices.clear();
        // The trailing 1 answers the honesty notice, which comes second and does not stop the
        // command: its row answers 3, then 1, and still goes on.
        choiceAnswers = {c.answer, 1};
        EXPECT_EQ(askBeforeLeaving(c.kind), c.goesOn) << c.what;
        ASSERT_EQ(choices.empty(), !c.asked) << c.what;
        if (c.asked) {
            ASSERT_EQ(choices[0].buttons.size(), 3u);
            EXPECT_EQ(choices[0].text, "What would you|like to do?");
            EXPECT_EQ(choices[0].buttons[0], "Cancel");
            // When no save is offered its button text is empty but the place stays, so going on is
            // still button 3.
            EXPECT_EQ(!choices[0].buttons[1].empty(), c.saveOffered) << c.what;
            EXPECT_EQ(choices.size() == 2 && choices[1].title == "Honesty Check", c.honesty) << c.what;
        }
    }
    scenarioVariables.scenarioIsOver = 0;
    turnRoundsUsed = 0;
}

TEST_F(ProgramStatesTest, LeavePrompt_TitlesAndButtonsByKind)
{
    struct Case {
        LeaveKind kind;
        const char* title;
        const char* save;
        const char* go;
    };
    const Case cases[] = {
        {LeaveKind::Close, "CLOSE GAME", "Save and close", "Close"},
        {LeaveKind::GoToGame, "GO TO GAME", "Save and go", "Go"},
        {LeaveKind::GoToEditor, "GO TO EDITOR", "Save and go", "Go"},
        {LeaveKind::NewOrOpen, "NEW SCENARIO", "Save and open", "Open"},
    };
    programState = kStatePlay;
    for (const Case& c : cases) {
        choices.clear();
        choiceAnswers = {1};
        EXPECT_FALSE(askBeforeLeaving(c.kind));
        ASSERT_EQ(choices.size(), 1u);
        EXPECT_EQ(choices[0].title, c.title);
        EXPECT_EQ(choices[0].buttons, (std::vector<std::string>{"Cancel", c.save, c.go}));
    }
}

TEST_F(ProgramStatesTest, SavingFirst_ACancelledSaveCancelsTheCommand_ASavedOneGoesOn)
{
    programState = kStatePlay;
    choiceAnswers = {2};
    // An empty file answer stands for a cancelled file dialog; nothing was saved, so the command
    // must not go on and lose the game.
    fileAnswers = {""};
    EXPECT_FALSE(askBeforeLeaving(LeaveKind::Close));
    const std::filesystem::path saved = folder.doc("Saves") / "before leaving.sal";
    choiceAnswers = {2};
    fileAnswers = {saved.string()};
    gameChangedMark = true;
    EXPECT_TRUE(askBeforeLeaving(LeaveKind::Close));
    EXPECT_TRUE(std::filesystem::exists(saved));
    EXPECT_FALSE(gameChangedMark);
}

TEST_F(ProgramStatesTest, OpeningAFileThatIsNoGame_SaysSo_AndLeavesTheGameAsItWas)
{
    programState = kStatePlay;
    // 61 marks the unit table in memory: had the tables been cleared or overwritten before the
    // file was found unusable, the value would be gone.
    unitAt(5)->proficiency = 61;
    const std::filesystem::path junk = folder.doc("Saves") / "junk.sal";
    ShellTestFolder::write(junk, "not a saved game");
    choiceAnswers = {3, 1};  // "Open", then the alert's button
    fileAnswers = {junk.string()};
    command(cmd::openScenario);
    // The first choice is the question about leaving, the second the alert, so the file is tried
    // only after the player agrees to leave.
    ASSERT_EQ(choices.size(), 2u);
    EXPECT_EQ(choices[1].title, "NOT LOADABLE");
    EXPECT_EQ(programState, kStatePlay);
    EXPECT_EQ(unitAt(5)->proficiency, 61);
    unitAt(5)->proficiency = 0;
}

TEST_F(ProgramStatesTest, CloseCommand_PostsTheEntryScreenOnlyWhenItGoesOn)
{
    programState = kStatePlay;
    choiceAnswers = {1};
    command(cmd::closeGame);
    // The change to the entry screen is requested by a posted message, so the test looks in the
    // queue rather than at programState.
    EXPECT_FALSE(pending(kMsgEntryScreen));
    choiceAnswers = {3};
    command(cmd::closeGame);
    EXPECT_TRUE(pending(kMsgEntryScreen));
}

TEST_F(ProgramStatesTest, Quit_DropsQueuedInputButKeepsPostedRequests)
{
    programState = kStateEntryScreen;
    nestedLoopActive = true;
    // One key press and one posted request are queued so that the two kinds can be told apart: the
    // key must vanish, while the request must remain beside the WM_DESTROY found after quitting.
    platform::postMessage(mainWindow, platform::WM_KEYDOWN, 'A');
    platform::postMessage(mainWindow, kMsgGameEnded);
    quitProgram();
    EXPECT_FALSE(nestedLoopActive);
    EXPECT_FALSE(pending(platform::WM_KEYDOWN));
    EXPECT_TRUE(pending(kMsgGameEnded));
    EXPECT_TRUE(pending(platform::WM_DESTROY));
}

TEST_F(ProgramStatesTest, GoToGame_AnOlderFormatShowsTheVersionWarning)
{
    // The game in the tables written as a scenario in the current format and in an older one.
    const auto write = [this](const char* name, std::string_view target) {
        const std::filesystem::path path = folder.doc("Scenarios") / "Tutorials" / name;
        std::filesystem::create_directories(path.parent_path());
        ScenarioFileWriter writer;
        EXPECT_TRUE(writer.open(path, false));
        EXPECT_TRUE(scenarioFile.write(writer, kFileScenario, target));
        EXPECT_TRUE(writer.close());
        return path.string();
    };
    struct Case {
        const char* what;
        std::string path;
        bool option;
        bool warned;
    };
    // All three files are written while this list is built, before a pass of the loop loads a game
    // into the tables, so they hold the same game and differ only in format.
    const Case cases[] = {
        {"current format", write("current.sce", {}), true, false},
        {"older format", write("older.sce", "3.4"), true, true},
        {"older format, warning off", write("older2.sce", "3.4"), false, false},
    };
    const bool saved = shellFileOptions.showVersionWarning;
    for (const Case& c : cases) {
        programState = kStateEntryScreen;
        shellFileOptions.showVersionWarning = c.option;
        // After the reset, x[34] stays at -1 unless the warning is shown, which is how the check
        // below detects it: the current format leaves -1, the older one with the option on does
        // not.
        savedDialogGeometry.reset();
        // The browser opens on the scenario and plays it; Escape closes the warning when it waits
        // and is left unused otherwise.
        setActiveScenarioFolder(folder.doc("Scenarios").string() + "/Tutorials/");
        chosenScenarioPath = c.path;
        platform::appendScriptedInput({mainWindow, platform::WM_KEYDOWN, platform::VK_RETURN, 0});
        platform::appendScriptedInput({mainWindow, platform::WM_KEYDOWN, platform::VK_ESCAPE, 0});
        command(cmd::goToGame);
        platform::clearMessageQueue();
        EXPECT_EQ(savedDialogGeometry.x[34] != -1, c.warned) << c.what;
        // The warning does not block the start: all three rows end in play.
        EXPECT_EQ(programState, kStatePlay) << c.what;
    }
    shellFileOptions.showVersionWarning = saved;
    chosenScenarioPath.clear();
    setActiveScenarioFolder("");
}

}  // namespace
