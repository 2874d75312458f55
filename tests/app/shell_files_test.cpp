// The shell's file services and window title: debug save names, the scenario choice, folder
// copies, the validity text, event names and the title forms.
#include "app/shell_files.h"

#include "app/shell_settings.h"
#include "app/window_title.h"
#include "model/program_state.h"
#include "files/game_saves.h"
#include "files/scenario_file.h"
#include "model/loaded_scenario.h"
#include "model/name_table_lookup.h"
#include "model/scenario_state.h"
#include "base/text_helpers.h"
#include "platform/choice_dialogs.h"
#include "platform/file_dialogs.h"
#include "shell_test_folder.h"

#include <gtest/gtest.h>

namespace {

// These tests drive the file services through a handful of program globals: SetUp writes a
// scenario name, two force names, a turn and a side, the test body adds a program state or play
// mode, and the results are compared with text built from those values. File and choice dialogs
// are replaced by scripts that answer in place of a user. The globals outlive the fixture, so
// TearDown puts them back for whatever runs next. The menu test at the end does without the
// fixture and resets the globals it touched itself.
class ShellFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        setName("Harrow Front v.1.2");
        copyBoundedText(forceNames[0].name, sizeof forceNames[0].name, "Northern Army");
        copyBoundedText(forceNames[1].name, sizeof forceNames[1].name, "Southern Army");
        // The turn is counted from zero: 11 here appears as " t012 " in a debug save name and as
        // "(12)" in a window title.
        scenarioCalendar.currentTurn = 11;
        currentSide = 0;
    }
    void TearDown() override
    {
        setName("");
        forceNames[0].name[0] = forceNames[1].name[0] = '\0';
        scenarioCalendar.currentTurn = 0;
        programState = kStateEntryScreen;
        playMode = 'x';
        computerSides = 2;
        scenarioVariables.scenarioIsOver = 0;
        shellOptions.debugSwitch = false;
    }
    // Writes the header field from which both the debug save names and the window title are
    // expected to take the scenario's name.
    static void setName(const std::string& name)
    {
        copyBoundedText(scenarioFile.header.name, sizeof scenarioFile.header.name, name);
    }

    // As a member, the folder is built before SetUp and removed after TearDown, so the program's
    // folders point into the temporary tree for the whole test, and each test gets a tree of its
    // own.
    ShellTestFolder folder;
};

TEST_F(ShellFiles, DebugSaveNames_ByStateAndDebugOption_StayInTheSavesFolder)
{
    // The closing slash makes this an exact prefix of a save path, so position saves.size() is the
    // first character of the file name.
    const std::string saves = folder.doc("Saves").string() + "/";
    programState = kStatePlay;
    EXPECT_EQ(debugSavePath("quick"), saves + "quick.sal");
    programState = kStateMapEditor;
    // The same name gets another extension in the map editor: .sce there, .sal in play.
    EXPECT_EQ(debugSavePath("quick"), saves + "quick.sce");
    programState = kStateMovePlanning;
    shellOptions.debugSwitch = true;
    const std::string path = debugSavePath("auto");
    // 17 is the length of "autoHarrow Front ": 4 for the given name, 12 for the scenario's name
    // and 1 for the space.
    EXPECT_EQ(path.substr(0, saves.size() + 17), saves + "autoHarrow Front ");
    EXPECT_NE(path.find(" t012 "), std::string::npos) << path;
    EXPECT_NE(path.find("Northern Army.sal"), std::string::npos) << path;
    setName("../../outside/x");
    const std::string hostile = debugSavePath("auto");
    // The search starts behind the folder prefix, so a slash carried over from the scenario name
    // into the file name fails the test; such a slash would lead out of the Saves folder.
    EXPECT_EQ(hostile.find('/', saves.size()), std::string::npos) << hostile;
}

TEST_F(ShellFiles, NoDebugSaveInPlayByEMail)
{
    programState = kStatePlay;
    playMode = 'y';
    saveDebugGame("auto");
    // The fixture creates Saves empty, so a single file in it would show that a save was written.
    EXPECT_TRUE(std::filesystem::is_empty(folder.doc("Saves")));
}

TEST_F(ShellFiles, ACancelledChoiceLoadsNothing_ShowsNoAlert_AndLeavesNoComputerSide)
{
    int alerts = 0;
    // The comma expression counts the dialog and then answers 1, so alerts holds the number of
    // choice dialogs shown so far.
    platform::setChoiceDialogScript([&](const platform::ChoiceRequest&) { return ++alerts, 1; });
    platform::setFileDialogScript([](const platform::FileDialogRequest&) { return std::nullopt; });
    bool large = false;
    computerSides = 3;
    EXPECT_EQ(chooseScenarioFile(0, large), 0);
    EXPECT_EQ(alerts, 0);
    // With 0 as first argument the call has set computerSides from 3 back to 2, even though the
    // choice was cancelled; with 1, below, the 3 stays.
    EXPECT_EQ(computerSides, 2);
    computerSides = 3;
    EXPECT_EQ(chooseScenarioFile(1, large), 0);
    EXPECT_EQ(computerSides, 3);

    // A file that is no game file: the alert, nothing loaded.
    ShellTestFolder::write(folder.doc("junk.sce"), "not a scenario");
    const std::string junk = folder.doc("junk.sce").string();
    platform::setFileDialogScript([&](const platform::FileDialogRequest&) { return junk; });
    // An earlier test of the same process may have loaded a file: the path must stay what it was.
    const std::string lastPath = lastScenarioPath();
    EXPECT_EQ(chooseScenarioFile(0, large), 0);
    EXPECT_EQ(alerts, 1);
    EXPECT_FALSE(large);
    // lastPath is a copy taken before the call. lastScenarioPath gives a reference to the store,
    // and a reference kept here would only be compared with itself.
    EXPECT_EQ(lastScenarioPath(), lastPath);
    // The scripts hold references to this test's local variables, so they have to go before those
    // do.
    platform::setChoiceDialogScript(nullptr);
    platform::setFileDialogScript(nullptr);
}

TEST_F(ShellFiles, AChosenScenarioBecomesTheOneLoadedPath)
{
    const std::string path = folder.doc("Chosen.sce").string();
    // The file to choose is written by the game's own writer from the present globals. The steps
    // below need a valid file, hence the ASSERT.
    ASSERT_TRUE(writeGameFileQuietly(kFileScenario, path));
    platform::setFileDialogScript([&](const platform::FileDialogRequest&) { return path; });
    bool large = false;
    EXPECT_EQ(chooseScenarioFile(0, large), 1);
    platform::setFileDialogScript(nullptr);
    EXPECT_EQ(lastScenarioPath(), path);
    // The shell reads the store the game files keep, not a copy of its own.
    EXPECT_EQ(&lastScenarioPath(), &loadedScenarioPath());
}

TEST_F(ShellFiles, SyncUserFolders_CopiesWhatIsMissing_AndNeverOverwrites)
{
    ShellTestFolder::write(folder.install("My Fonts/a.ttf"), "installed a");
    ShellTestFolder::write(folder.install("My Fonts/b.ttf"), "installed b");
    ShellTestFolder::write(folder.install("Sound/boom.ogg"), "boom");
    // a.ttf exists on both sides with different bytes and b.ttf only in the installation, so one
    // call shows both the skipped and the copied file. The document side has no Sound folder yet,
    // so that must be created too.
    ShellTestFolder::write(folder.doc("My Fonts/a.ttf"), "changed by the user");
    syncUserFolders();
    EXPECT_EQ(ShellTestFolder::read(folder.doc("My Fonts/a.ttf")), "changed by the user");
    EXPECT_EQ(ShellTestFolder::read(folder.doc("My Fonts/b.ttf")), "installed b");
    EXPECT_EQ(ShellTestFolder::read(folder.doc("Sound/boom.ogg")), "boom");
}

TEST_F(ShellFiles, EventNames_AreFoundExactly)
{
    // The name is read from the table instead of being spelled out, so the test does not depend on
    // its wording.
    const std::string effect = eventEffectNames[3].get();
    EXPECT_EQ(findEventEffectByName(effect), 3);
    std::string upper = effect;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // A name without lower-case letters would be unchanged by the loop and rightly be found as 3,
    // so the check applies only when the two differ.
    if (upper != effect) {
        EXPECT_EQ(findEventEffectByName(upper), -1);
    }
    EXPECT_EQ(findEventTriggerByName(eventTriggerNames[15].get()), 15);
    EXPECT_EQ(findEventTriggerByName("no such trigger"), -1);
}

TEST_F(ShellFiles, TitleForms_ByProgramState)
{
    struct Case {
        int state;
        char mode;
        int over;
        int sides;
        std::string expected;
    };
    // The last two rows share the ended flag: mode 'x' with two sides shows "(Scenario Ended)",
    // while mode 'w' with three sides still names the force to move.
    const Case cases[] = {
        {kStateEntryScreen, 'x', 0, 2, "Zarvonne"},
        {kStateMapEditor, 'x', 0, 2, "Zarvonne - Harrow Front"},
        {kStatePlay, 'x', 0, 2, "Zarvonne - Harrow Front (Northern Army) - @ (12)"},
        {kStateMovePlanning, 'y', 0, 2, "Zarvonne (PBEM) - Harrow Front (Northern Army) - @ (12)"},
        {kStatePlay, 'x', 1, 2, "Zarvonne - Harrow Front (Scenario Ended) - @ (12)"},
        {kStatePlay, 'w', 1, 3, "Zarvonne - Harrow Front (Northern Army) - @ (12)"},
    };
    for (const Case& c : cases) {
        programState = c.state;
        playMode = c.mode;
        scenarioVariables.scenarioIsOver = c.over;
        computerSides = c.sides;
        std::string title = mainWindowTitleText();
        std::string expected = c.expected;
        // The date between " - " and " (12)" is the calendar's; the form around it is the test.
        if (const auto at = expected.find('@'); at != std::string::npos) {
            // The search runs from the right because a title holds several " - ". The last one
            // before " (12)" starts the date, and adding 3 steps over the separator itself. The
            // ASSERT comes before either position is used to cut the text.
            const auto end = title.rfind(" (12)");
            const auto start = title.rfind(" - ", end) + 3;
            ASSERT_NE(end, std::string::npos) << title;
            expected.replace(at, 1, title.substr(start, end - start));
        }
        EXPECT_EQ(title, expected) << c.state;
    }
    // Titles keep their UTF-8 as it is.
    setName("Übergang – Zürich v.2");
    programState = kStateMapEditor;
    // The " v.2" at the end is dropped, while the longer dash inside the name is no separator and
    // stays.
    EXPECT_EQ(mainWindowTitleText(), "Zarvonne - Übergang – Zürich");
    setName(" v.1 starts with it");
    // A version mark at the very start is not cut, as nothing would be left of the name. The two
    // spaces are the separator's and the name's own.
    EXPECT_EQ(mainWindowTitleText(), "Zarvonne -  v.1 starts with it");
}

}  // namespace

#include "platform/menu_model.h"
#include "text/menu_commands.h"

namespace {

TEST(ObjectiveTrackMenu, MarksTheSideToMovesTrack_InTheMapStatesOnly)
{
    const auto menu = platform::Menu::create();
    for (int id : {command_id::track1, command_id::track2, command_id::track3, command_id::track4,
                   command_id::track5})
        menu->appendItem(id, "Track");
    struct Case {
        int state;
        int track;
        int marked;  // 0 for none
    };
    // Tracks count from zero, so track 3 belongs to track4. The last row's 7 lies outside the five
    // tracks and marks nothing.
    const Case cases[] = {{kStatePlay, 3, command_id::track4},        {kStateReplay, 4, command_id::track5},
                          {kStateMapEditor, 0, command_id::track1},   {kStateEntryScreen, 2, 0},
                          {kStateForceEditor, 2, 0},                  {kStatePlay, 7, 0}};
    for (const Case& c : cases) {
        for (int id : {command_id::track1, command_id::track5})
            menu->checkItem(id, false);
        // The mark is first put on track3, which no row expects as its result. Rows with 0 can
        // then show that the call left the menu alone.
        menu->checkRadioItem(command_id::track1, command_id::track5, command_id::track3);
        programState = c.state;
        currentSide = 1;
        forceVariables.currentTrack[1] = c.track;
        checkObjectiveTrackMenuItem(*menu);
        const int expected = c.marked != 0 ? c.marked : command_id::track3;
        EXPECT_TRUE(menu->isChecked(expected)) << c.state << " " << c.track;
    }
    programState = kStateEntryScreen;
    currentSide = 0;
    forceVariables.currentTrack[1] = 0;
}

}  // namespace
