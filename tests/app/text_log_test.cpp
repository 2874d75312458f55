// The text log's categories, its opening and closing lines, and the situation report files.
#include "app/text_log.h"

#include "app/log_streams.h"
#include "options/player_options.h"
#include "files/scenario_file.h"
#include "model/scenario_state.h"
#include "model/shell_settings.h"
#include "base/text_helpers.h"
#include "text/program_version.h"
#include "shell_test_folder.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// The text log writes to a real file in the documents folder held by `folder`, and the tests
// compare that file, or its absence, with the exact text expected. What gets written hangs on
// globals: the logging switch, the sitrep option, the scenario name and the turn number. A run
// goes openLog, then lines sent by category number or prefix, then closeLog, and only then is the
// file read. TearDown puts those globals back, since they outlive the fixture object.
class TextLog : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Closes a log that a test left open, while `folder` still exists: members are destroyed
        // only after TearDown.
        closeLog();
        loggingEnabled = false;
        playerOptions.sitrepLogs = false;
        copyBoundedText(scenarioFile.header.name, sizeof scenarioFile.header.name, "");
        scenarioCalendar.currentTurn = 0;
    }
    std::string log() const { return ShellTestFolder::read(folder.doc("zrvnlog.txt")); }

    ShellTestFolder folder;
};

TEST(LogCategories, EachCategoryHasItsPrefixAndStream)
{
    struct Case {
        int category;
        const char* prefix;
        LogRoute route;
    };
    // Categories 0 to 38 each have a row. The last three rows, 39, 1000 and -1, check that a
    // number outside that range falls back to the General prefix and the current log. Blanks after
    // the colon are part of the prefix and indent the nested lines: 7 adds two to the text of 6, 8
    // adds four.
    const Case cases[] = {
        {0, "", LogRoute::Current},           {1, "General  :", LogRoute::Current},
        {2, "Start    :", LogRoute::Current},  {3, "Steam    :", LogRoute::Current},
        {4, "OldCombat:", LogRoute::Discard},  {5, "Inv      :", LogRoute::Current},
        {6, "Combat   :", LogRoute::Current},  {7, "Combat   :  ", LogRoute::Current},
        {8, "Combat   :    ", LogRoute::Current}, {9, "Combat   :      ", LogRoute::Current},
        {10, "Combat   :        ", LogRoute::Current}, {11, "APCombat :", LogRoute::Current},
        {12, "APCombat :    ", LogRoute::Current}, {13, "ATCombat :", LogRoute::Current},
        {14, "ATCombat :    ", LogRoute::Current}, {15, "ATCombat :      ", LogRoute::Current},
        {16, "ATCombat :        ", LogRoute::Current}, {17, "AIRCombat:", LogRoute::Current},
        {18, "AIRCombat:", LogRoute::Current}, {19, "AIRCombat:  ", LogRoute::Current},
        {20, "AIRCombat:    ", LogRoute::Current}, {21, "FleetCombat:", LogRoute::Current},
        {22, "FleetCombat:", LogRoute::Current}, {23, "ARTCombat:", LogRoute::Current},
        {24, "ARTCombat:", LogRoute::Current}, {25, "Overrun  :", LogRoute::Current},
        {26, "Assault Ratio:", LogRoute::Current}, {27, "State    :", LogRoute::Current},
        {28, "Supply   :", LogRoute::Current}, {29, "SideStart:", LogRoute::Current},
        {30, "SideEnd  :", LogRoute::Current}, {31, "News     :", LogRoute::Current},
        {32, "Input    :", LogRoute::Current}, {33, "Event    :", LogRoute::Current},
        {34, "Replacement:", LogRoute::Discard}, {35, "Spotting :", LogRoute::Discard},
        {36, "Dialog:", LogRoute::Discard},    {37, "StackTrace:", LogRoute::Crash},
        {38, "EventTrace:", LogRoute::Current}, {39, "General  :", LogRoute::Current},
        {1000, "General  :", LogRoute::Current}, {-1, "General  :", LogRoute::Current},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(logCategoryPrefix(c.category), c.prefix) << c.category;
        EXPECT_EQ(logCategoryRoute(c.category), c.route) << c.category;
    }
}

TEST_F(TextLog, WithLoggingOff_NothingIsWrittenAndNoFileMade)
{
    loggingEnabled = false;
    // The argument is the command line, not the file's name. It is kept even with logging off, as
    // programCommandLine shows below.
    openLog("zrvnlog");
    logCategoryLine(6, "a battle");
    closeLog();
    EXPECT_FALSE(std::filesystem::exists(folder.doc("zrvnlog.txt")));
    EXPECT_EQ(programCommandLine(), "zrvnlog");
}

TEST_F(TextLog, AWholeRun_OpeningLines_CategoryLines_DiscardedCategories_ClosingLines)
{
    // Text from an earlier run must be gone afterwards: the expected file starts directly with the
    // opening line.
    ShellTestFolder::write(folder.doc("zrvnlog.txt"), "an older run\n");
    loggingEnabled = true;
    // Of these 300 characters the log keeps the first 260.
    openLog(std::string(300, 'c'));
    // An empty text still makes a line, holding the prefix alone.
    logCategoryLine(6, "");
    // Categories 35 and 4 are routed to Discard, so neither this line nor the next may leave a
    // trace, not even a blank line.
    logCategoryLine(35, "spotted");
    logCategoryLine(4, "old");
    // The calls chain on the returned object: category 0 has no prefix, write takes a category of
    // its own, and line adds its text with no prefix.
    logCategoryLine(0, "bare").write(29, "side starts").line("more");
    logCategoryLine(1000, "x");
    closeLog();
    // The closing text is expected twice, first with the Start prefix and then bare.
    const std::string expected = "Start    :Open ZRVN log.\n" + std::string(260, 'c') +
                                 "\nStart    :" + getVersionString() + "\nCombat   :\nbare\nSideStart:side starts\nmore\n"
                                 "General  :x\nStart    :Close ZRVN log.\nClose ZRVN log.\n";
    EXPECT_EQ(log(), expected);
}

TEST_F(TextLog, StripVersionSuffix_CutsAtTheFirstSuffixAfterTheFirstCharacter)
{
    // A suffix at the very start is not cut, or the second name would become empty. With two
    // suffixes the first one counts, and a name without any is still limited to 131 characters.
    const std::pair<std::string, std::string> cases[] = {
        {"Harrow Front v.1.2", "Harrow Front"},
        {" v.1 Verrin", " v.1 Verrin"},
        {"A v.1 v.2", "A"},
        {std::string(200, 'n'), std::string(131, 'n')},
    };
    for (const auto& [name, stripped] : cases)
        EXPECT_EQ(stripVersionSuffix(name), stripped) << name;
}

TEST_F(TextLog, SitrepFiles_NamedByScenarioAndTurn_StayInsideTheSavesFolder)
{
    // The turn is padded to three digits but never cut, so 1000 keeps all four. The number given
    // here is used as it is.
    EXPECT_EQ(sitrepFileName("Harrow Front v.2", 1, ".txt"), "Harrow Front sitrepLog001.txt");
    EXPECT_EQ(sitrepFileName("Harrow Front", 1000, ".csv"), "Harrow Front sitrepLog1000.csv");
    // The scenario's name becomes part of a path, so no slash may survive in it.
    EXPECT_EQ(sitrepFileName("../../etc/x", 3, ".txt").find('/'), std::string::npos);
    EXPECT_EQ(sitrepFileName("/abs\x01name", 3, ".txt").find_first_of("/\x01"), std::string::npos);

    copyBoundedText(scenarioFile.header.name, sizeof scenarioFile.header.name, "Verrin v.3");
    // The stored turn counts from 0 and the file name from 1, so turn 0 writes to sitrepLog001.
    scenarioCalendar.currentTurn = 0;
    sitrepLog("kept off");
    EXPECT_FALSE(std::filesystem::exists(folder.doc("Saves/Verrin sitrepLog001.txt")));
    playerOptions.sitrepLogs = true;
    sitrepLog("first");
    // An empty text still writes its line end, which gives the second "\r\n" in the file.
    sitrepLog("");
    sitrepCsvLog("\"a\",1");
    EXPECT_EQ(ShellTestFolder::read(folder.doc("Saves/Verrin sitrepLog001.txt")), "first\r\n\r\n");
    EXPECT_EQ(ShellTestFolder::read(folder.doc("Saves/Verrin sitrepLog001.csv")), "\"a\",1\r\n");
}

}  // namespace

#include "app/shell_settings.h"

namespace {

TEST_F(TextLog, TheHostsLines_GoWhereTheirCategoryGoes)
{
    loggingEnabled = true;
    openLog("");
    // The caller passes a prefix instead of a category number, and the prefix decides the route:
    // this one and "Spotting :" belong to discarded categories.
    writeTextLogLine("OldCombat:", "old");
    writeTextLogLine("Spotting :", "seen");
    writeTextLogLine("News     :", "kept");
    writeTextLogLine("", "bare");
    closeLog();
    EXPECT_EQ(log().find("old"), std::string::npos);
    EXPECT_EQ(log().find("seen"), std::string::npos);
    // The leading line break shows that the News line starts a line of its own.
    EXPECT_NE(log().find("\nNews     :kept\nbare\n"), std::string::npos);
}

}  // namespace

#include "app/window_title.h"
#include "graphics/screen_buffers.h"
#include "platform/main_window.h"
#include "platform/platform_app.h"

namespace {

TEST_F(TextLog, ResolutionChange_IsPreparedOnlyWhenAsked_AndOnlyLoggedAsFailed)
{
    platform::ensureToolkit();
    loggingEnabled = true;
    openLog("");
    // With the option off, preparing leaves nothing ready and applying adds nothing to the log.
    shellFileOptions.changeScreenResolution = false;
    prepareResolutionChange();
    EXPECT_FALSE(resolutionChangeReady());
    applyResolution();

    shellFileOptions.changeScreenResolution = true;
    shellFileOptions.screenX = 1;  // no screen is this small, so a change would be needed
    prepareResolutionChange();
    EXPECT_TRUE(resolutionChangeReady());
    applyResolution();  // no main window yet: nothing
    platform::MainWindowOptions options;
    options.title = "resolution";
    options.clientSize = platform::WindowSize{320, 240};
    mainWindow = platform::createMainWindow(options);
    applyResolution();
    platform::destroyWindow(mainWindow);
    mainWindow = platform::WindowHandle::none;
    closeLog();
    // TearDown does not touch these options or mainWindow, so the test restores both itself.
    shellFileOptions = ShellFileOptions{};
    // Two prepares and three applies leave one "Found" line and one failed attempt: only the pass
    // with the option on and a window present gets that far. The blank second line is the empty
    // command line.
    EXPECT_EQ(log(), "Start    :Open ZRVN log.\n\nStart    :" + getVersionString() + "\nStart    :Found Change Resolution\n"
                     "Start    :Change Resolution\nGeneral  :Change Resolution Failed 2\n"
                     "Start    :Close ZRVN log.\nClose ZRVN log.\n");
}

}  // namespace
