// The options file: first start, the kinds of keys, the special keys, saving and hostile values.
#include "app/options_ini.h"

#include "base/game_host.h"
#include "dialogs/options/player_option_dialogs.h"
#include "options/counter_values.h"

#include "options/player_options.h"
#include "app/shell_settings.h"
#include "app/window_host.h"
#include "dialogs/information/situation_briefing.h"
#include "options/ini_file.h"
#include "model/program_state.h"
#include "engine/turn_state.h"
#include "files/load_settings.h"
#include "options/picture_options.h"
#include "model/shell_settings.h"
#include "pbem/online_client.h"
#include "pbem/password_scramble_key.h"
#include "platform/choice_dialogs.h"
#include "shell_test_folder.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include <sys/stat.h>

namespace {

// The options live in globals shared by the whole test binary, so the fixture resets them before a
// test and puts them back afterwards. Tests write a file with store(), call loadOptionsIni() and
// then read the globals, or change the globals, save and look at the file.
class OptionsIni : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetPlayerOptions();
        onlineClient().onlinePassword.clear();
        onlineClient().passwordStored = 0;
    }
    void TearDown() override
    {
        // Back to the state the other tests of this binary start from.
        resetPlayerOptions();
        // The file goes first, so that the load below finds none and sets defaults instead of the
        // keys the last test stored.
        std::filesystem::remove(folder.doc("Zarvo 4.ini"));
        loadOptionsIni("");
        // This has to follow the load, because a load without a file switches logging on, as the
        // first-start test shows.
        loggingEnabled = false;
        debugStatusMessages = false;
        shellOptions = ShellOptions{};
        // The saved values go back last, since the load above sets the air assistant and the
        // random seed from its own defaults.
        pictureOptions = saved_.pictures;
        optionAirStaffAssistant = saved_.airAssistant;
        setRandomSeedOption(saved_.randomSeed);
    }
    // The initializers read the globals while the fixture is being constructed, which gtest does
    // before SetUp(), so they hold the values from before the test.
    struct Saved {
        PictureOptions pictures = pictureOptions;
        bool airAssistant = optionAirStaffAssistant;
        int randomSeed = randomSeedOption();
    } saved_;
    // Adds only the section header. Callers end their own lines with \r\n, and a key may start
    // with a space or not; the tests use both forms.
    void store(const std::string& lines) { ShellTestFolder::write(folder.doc("Zarvo 4.ini"), "[Options]\r\n" + lines); }
    std::string file() const { return ShellTestFolder::read(folder.doc("Zarvo 4.ini")); }

    ShellTestFolder folder;
};

TEST_F(OptionsIni, FirstStart_CreatesAnEmptyFile_AndTheFirstSaveWrites72KeysInReverseOrder)
{
    loadOptionsIni("");
    ASSERT_TRUE(std::filesystem::exists(folder.doc("Zarvo 4.ini")));
    // The first load only creates the file. The keys arrive with the save further down.
    EXPECT_EQ(file(), "");
    EXPECT_TRUE(loggingEnabled);
    EXPECT_EQ(GorrinIntelligence, 2);
    EXPECT_EQ(playerOptions.jpegQuality, 100);
    EXPECT_EQ(computerSides, 2);
    EXPECT_EQ(playMode, 'x');

    ASSERT_TRUE(saveOptionsIni());
    CIniFile::RecordList records;
    ASSERT_TRUE(CIniFile::load(folder.doc("Zarvo 4.ini").string(), records));
    // One section record plus 72 keys, so the keys sit at indexes 1 to 72.
    ASSERT_EQ(records.size(), 73u);
    EXPECT_TRUE(records[0].isSection());
    EXPECT_EQ(records[1].key, "ShowVersionWarning");
    EXPECT_EQ(records[72].key, "combatReportingNumber");
    EXPECT_EQ(records[71].value, "Y");  // airAssistant
    // A second save keeps the places.
    ASSERT_TRUE(saveOptionsIni());
    CIniFile::RecordList again;
    ASSERT_TRUE(CIniFile::load(folder.doc("Zarvo 4.ini").string(), again));
    // Comparing the complete lists catches a key that was moved, doubled or given another value by
    // the second save.
    EXPECT_EQ(again, records);
}

TEST_F(OptionsIni, BriefingFormChosenInTheBriefing_SurvivesASaveAndARead)
{
    loadOptionsIni("");
    installInformationDialogServices();
    // Both values are tried because one of them equals the default, and that one alone could pass
    // even if the key were never read.
    for (bool condensed : {true, false}) {
        briefingFormOption().setCondensed(condensed);
        ASSERT_TRUE(saveOptionsIni());
        EXPECT_NE(file().find(condensed ? "condensedSituationReport=Y" : "condensedSituationReport=N"), std::string::npos);
        resetPlayerOptions();
        loadOptionsIni("");
        EXPECT_EQ(briefingFormOption().condensed(), condensed);
    }
}

TEST_F(OptionsIni, KindsOfKeys_ReadTheirValues)
{
    // read is a function because the table is built before any file is loaded; a plain value would
    // be taken too early.
    struct Case {
        std::string line;
        std::function<int()> read;
        int expected;
    };
    // Out-of-range numbers are handled per key. GorrinHandicap=9 is pulled to the nearest limit,
    // 4, and GorrinIntelligence=-3 to 0, while toolTipHideDelay=5000 falls back to its default 3
    // and JPegQuality=-12 is kept. Digits before other text count, so 75dpi gives 75. Colours are
    // RRGGBB in the file and BBGGRR in memory: 0x102030 becomes 0x302010, with or without the 0x.
    const Case cases[] = {
        {" airAssistant=yes", [] { return optionAirStaffAssistant ? 1 : 0; }, 1},  // only N is off
        {" airAssistant=N", [] { return optionAirStaffAssistant ? 1 : 0; }, 0},
        {" airAssistant=", [] { return optionAirStaffAssistant ? 1 : 0; }, 1},  // empty: the default
        {" BackgroundIsOpaque=yes", [] { return playerOptions.backgroundIsOpaque ? 1 : 0; }, 0},  // only Y is on
        {" BackgroundIsOpaque=Y", [] { return playerOptions.backgroundIsOpaque ? 1 : 0; }, 1},
        {" JPegQuality=best", [] { return playerOptions.jpegQuality; }, 100},
        {" JPegQuality=75dpi", [] { return playerOptions.jpegQuality; }, 75},
        {" JPegQuality=-12", [] { return playerOptions.jpegQuality; }, -12},
        {" JPegQuality=99999999999", [] { return playerOptions.jpegQuality; }, 100},  // beyond 32 bits
        {" GorrinHandicap=9", [] { return GorrinHandicap; }, 4},
        {" GorrinIntelligence=-3", [] { return GorrinIntelligence; }, 0},
        {" circleColorArtillery=0x102030", [] { return static_cast<int>(shellFileOptions.circleColors[1]); }, 0x302010},
        {" circleColorArtillery=102030", [] { return static_cast<int>(shellFileOptions.circleColors[1]); }, 0x302010},
        {" circleColorArtillery=0xZZ", [] { return static_cast<int>(shellFileOptions.circleColors[1]); }, 0x0000FF},
        {" circleColorArtillery=0x1234567", [] { return static_cast<int>(shellFileOptions.circleColors[1]); }, 0x0000FF},
        {" toolTipShowDelay=" + std::string(10000, '7'), [] { return playerOptions.toolTipShowDelay; }, 1000},
        {" toolTipShowDelay=0", [] { return playerOptions.toolTipShowDelay; }, 1000},
        {" toolTipShowDelay=250", [] { return playerOptions.toolTipShowDelay; }, 250},
        {" toolTipHideDelay=-2", [] { return playerOptions.toolTipHideDelay; }, 3},
        {" toolTipHideDelay=5000", [] { return playerOptions.toolTipHideDelay; }, 3},
        {" toolTipPosition=4", [] { return shellFileOptions.toolTipPosition; }, -1},
        {" toolTipPosition=2", [] { return shellFileOptions.toolTipPosition; }, 2},
        {" PORandomSeed=77", [] { return randomSeedOption(); }, 77},
        {" zrvnlog=N", [] { return loggingEnabled ? 1 : 0; }, 0},
        {" marrowby=Y", [] { return debugStatusMessages ? 1 : 0; }, 1},
    };
    // Nothing is reset between cases, so a load must itself write the default over an older value.
    // The empty airAssistant case depends on this: it follows airAssistant=N, yet expects 1.
    for (const Case& c : cases) {
        store(c.line + "\r\n");
        loadOptionsIni("");
        // The cut to 40 characters keeps the 10000-digit line out of a failure message.
        EXPECT_EQ(c.read(), c.expected) << c.line.substr(0, 40);
    }
}

// The keys the option pages and editors show, hand-edited: a refused value gives the default and
// one log line; a value kept as it stands is shown safely (its number, or the fallback caption).
TEST_F(OptionsIni, HostileValuesOfTheEditedKeys_DefaultOrSafeDisplay_OneLogLinePerRefusal)
{
    // Builds the rows anew on each call, so the row returned reflects the option as it stands
    // after the latest load.
    const auto reportRow = [] {
        for (const PlayerOptionRow& row : playerOptionRows(1, 0))
            if (row.label == "Detailed Combat Reports")
                return row;
        return PlayerOptionRow{};
    };
    // logLines is the number of log lines starting with "Options: " that one load may add: 1 for a
    // refused value, 0 for one that is kept or missing.
    struct Case {
        std::string line;
        std::function<int()> read;
        int expected;
        int logLines;
    };
    const auto report = [] { return playerOptions.combatReportingNumber; };
    const auto slot = [] { return shellFileOptions.userIcons[0]; };
    const auto delay = [] { return playerOptions.toolTipShowDelay; };
    const auto air = [] { return static_cast<int>(shellFileOptions.circleColors[3]); };
    // The report number and the icon take any value that fits 32 bits, even INT_MIN. 4294967296 is
    // 2^32, which cut down to 32 bits would give 0, so the expected 1 shows that it is refused and
    // not truncated. 0x1000000 is one above the largest six-digit colour, and the default 0x00FFFF
    // is yellow in the BBGGRR order used in memory.
    const Case cases[] = {
        {" combatReportingNumber=9", report, 9, 0},
        {" combatReportingNumber=-2147483648", report, INT_MIN, 0},
        {" combatReportingNumber=many", report, 1, 1},
        {" combatReportingNumber=" + std::string(10000, '3'), report, 1, 1},
        {"", report, 1, 0},  // missing: the default, nothing to report
        {" userIcon11=123", slot, 123, 0},
        {" userIcon11=-40", slot, -40, 0},
        {" userIcon11=4294967296", slot, 1, 1},
        {" userIcon11=" + std::string(10000, 'x'), slot, 1, 1},
        {" toolTipShowDelay=5", delay, 1000, 1},
        {" toolTipShowDelay=100001", delay, 1000, 1},
        {" toolTipShowDelay=-1", delay, 1000, 1},
        {" circleColorAir=0x1000000", air, 0x00FFFF, 1},
        {" circleColorAir=0xGG0000", air, 0x00FFFF, 1},
        {" circleColorAir=" + std::string(10000, 'F'), air, 0x00FFFF, 1},
    };
    for (const Case& c : cases) {
        store(c.line + "\r\n");
        // Clearing just before the load leaves only the lines of this load to be counted.
        headlessHost().clear();
        loadOptionsIni("");
        int lines = 0;
        // rfind with position 0 can match only at the start of the line, so it is a prefix test; a
        // match adds 1.
        for (const HeadlessHost::LogEntry& e : headlessHost().log)
            lines += e.line.rfind("Options: ", 0) == 0;
        EXPECT_EQ(c.read(), c.expected) << c.line.substr(0, 40);
        EXPECT_EQ(lines, c.logLines) << c.line.substr(0, 40);
        // What the pages and editors show for the value read.
        EXPECT_FALSE(optionValueText(reportRow()).empty());
        EXPECT_FALSE(counterValueShortName(slot()).empty());
    }
    // A report value without a name shows its number; the next click brings it back to 0.
    store(" combatReportingNumber=9\r\n");
    loadOptionsIni("");
    EXPECT_EQ(optionValueText(reportRow()), "9");
    runOptionRow(reportRow());
    EXPECT_EQ(playerOptions.combatReportingNumber, 0);
}

TEST_F(OptionsIni, ModeKeysOnlyRaise_AndTheAllKeyWins)
{
    // Loading never lowers this mode, so it has to start at 0 for the result to come from the
    // keys.
    shellFileOptions.rangeCircleMode = 0;
    // The circles have both keys on, and the All key's 2 beats the One key's 1. For the lines,
    // AllFormationLines=N does not undo the 1 set by OneFormationLine=Y.
    store(" OneCropCircle=Y\r\n AllCropCircles=Y\r\n OneFormationLine=Y\r\n AllFormationLines=N\r\n");
    loadOptionsIni("");
    EXPECT_EQ(shellFileOptions.rangeCircleMode, 2);
    EXPECT_EQ(shellFileOptions.formationLineMode, 1);
    // Keys that are off leave a mode set elsewhere alone.
    store(" OneFormationLine=N\r\n AllFormationLines=N\r\n");
    // Set before the load, so the 2 expected afterwards shows that two keys at N do not write a 0.
    shellFileOptions.formationLineMode = 2;
    loadOptionsIni("");
    EXPECT_EQ(shellFileOptions.formationLineMode, 2);
}

TEST_F(OptionsIni, PlayModeKeys_EachLaterSwitchWins)
{
    struct Case {
        const char* lines;
        char mode;
        int sides;
        int target;
    };
    // A later switch replaces only what it sets. With p1 and p3, p3 gives mode 'w' and sides 3;
    // with p2 and p4, the mode becomes 'y' but the sides stay at the 1 from p2. The three run keys
    // set a target as well as 'w' and 3, so oneGame also overrides p1.
    const Case cases[] = {
        {"", 'x', 2, kRunNone},
        {" p1=Y\r\n", 'u', 0, kRunNone},
        {" p2=Y\r\n", 'v', 1, kRunNone},
        {" p1=Y\r\n p3=Y\r\n", 'w', 3, kRunNone},
        {" p2=Y\r\n p4=Y\r\n", 'y', 1, kRunNone},
        {" oneRound=Y\r\n", 'w', 3, kRunOneRound},
        {" oneTurn=Y\r\n", 'w', 3, kRunOneTurn},
        {" p1=Y\r\n oneGame=Y\r\n", 'w', 3, kRunOneGame},
    };
    for (const Case& c : cases) {
        store(c.lines);
        loadOptionsIni("");
        EXPECT_EQ(playMode, c.mode) << c.lines;
        EXPECT_EQ(computerSides, c.sides) << c.lines;
        EXPECT_EQ(turnState.automatedRunTarget, c.target) << c.lines;
    }
}

TEST_F(OptionsIni, CommandLineWords_SwitchFlagsOn_ButNotInsideAQuotedPathOrAnotherWord)
{
    struct Case {
        const char* commandLine;
        bool p1;
        bool log;
    };
    // A word counts only as a whole, with or without leading dashes: xp1 and zrvnlogs do not
    // match. Text inside quotes is skipped even where a folder is named p1, and words after the
    // closing quote count again.
    const Case cases[] = {
        {"p1 zrvnlog", true, true},
        {"-p1 --zrvnlog", true, true},
        {"\"/home/p1/zrvnlog/a.sce\"", false, false},
        {"xp1 zrvnlogs", false, false},
        {"\"/tmp/a b.sce\" p1", true, false},
    };
    for (const Case& c : cases) {
        // Logging is on by default, so the file turns it off here; a true result can then come
        // only from the command line.
        store(" zrvnlog=N\r\n");
        loadOptionsIni(c.commandLine);
        // No computer sides is the sign of p1, as the default is 2.
        EXPECT_EQ(computerSides == 0, c.p1) << c.commandLine;
        EXPECT_EQ(loggingEnabled, c.log) << c.commandLine;
    }
}

TEST_F(OptionsIni, BasicDefaultsOff_ChangesTheCounterKeyDefaults)
{
    store(" basicDefaults=N\r\n userIcon22=7\r\n");
    loadOptionsIni("");
    // The 7 at index 3 comes from userIcon22 in the file. The other seven numbers are the defaults
    // that apply with basicDefaults=N.
    const int expected[8] = {1, 4, 101, 7, 11, 12, 8, 9};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(shellFileOptions.userIcons[i], expected[i]) << i;
    EXPECT_TRUE(shellFileOptions.userIcon5);
}

TEST_F(OptionsIni, Password_ScrambledInTheFile_WrittenOnlyWhenRemembered_AndTheFileKeptPrivate)
{
    // Scrambling twice with the same key gives the text back, so one function serves both saving
    // and loading.
    EXPECT_EQ(scrambleString(scrambleString("secret", "Key"), "Key"), "secret");
    EXPECT_EQ(scrambleString("secret", ""), "secret");
    // The sample holds characters that have a meaning in an ini file. Each scrambled byte must be
    // 128 or more, so none can turn into '=', a bracket or a line end. The loop variable is
    // unsigned because a plain char may be negative there.
    for (unsigned char c : scrambleString("pass word=[x]", passwordScrambleKey()))
        EXPECT_GE(c, 128u);

    loadOptionsIni("");
    onlineClient().onlinePassword = "hunter2";
    onlineClient().passwordStored = 1;
    ASSERT_TRUE(saveOptionsIni());
    EXPECT_EQ(file().find("hunter2"), std::string::npos);
    struct stat info {};
    ASSERT_EQ(::stat(folder.doc("Zarvo 4.ini").c_str(), &info), 0);
    // The mask drops the file type bits of st_mode; 0600 lets only the owner read and write.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // Memory is emptied so that the password found after the load can only come from the file.
    onlineClient().onlinePassword.clear();
    onlineClient().passwordStored = 0;
    loadOptionsIni("");
    EXPECT_EQ(onlineClient().onlinePassword, "hunter2");
    EXPECT_EQ(onlineClient().passwordStored, 1);

    // The password itself stays in memory; clearing the flag alone must be enough to keep it out
    // of the file.
    onlineClient().passwordStored = 0;
    ASSERT_TRUE(saveOptionsIni());
    EXPECT_EQ(readOptionText("password", "none"), "none");  // an empty value reads as its default
    loadOptionsIni("");
    EXPECT_EQ(onlineClient().passwordStored, 0);

    // Bytes of 128 or more could scramble into a line end: such a password is not kept.
    onlineClient().onlinePassword = "p\xC3\xA4ss";
    onlineClient().passwordStored = 1;
    // The save still reports success although it leaves this password out, so the return value
    // does not tell whether a password was kept.
    ASSERT_TRUE(saveOptionsIni());
    loadOptionsIni("");
    EXPECT_TRUE(onlineClient().onlinePassword.empty());
}

TEST_F(OptionsIni, SingleKeyWriters_FormatTheirKinds)
{
    // This load creates the file that the single-key writers need; without one they return false,
    // as the end of the test shows.
    loadOptionsIni("");
    ASSERT_TRUE(writeOptionBool("OneFormationLine", true));
    ASSERT_TRUE(writeOptionInt("menuDelay", -5));
    // Memory holds blue, green, red: CC, BB, AA. The file gets them as 0xAABBCC, and 0 is padded
    // to six digits.
    ASSERT_TRUE(writeOptionColor("circleColorAir", 0x00CCBBAA));
    ASSERT_TRUE(writeOptionColor("circleColorAA", 0));
    EXPECT_EQ(readOptionText("OneFormationLine", ""), "Y");
    EXPECT_EQ(readOptionInt("menuDelay", 0), -5);
    EXPECT_EQ(readOptionText("circleColorAir", ""), "0xAABBCC");
    EXPECT_EQ(readOptionText("circleColorAA", ""), "0x000000");
    EXPECT_EQ(readOptionColor("circleColorAir", "0x000000"), 0x00CCBBAAu);
    // The default passed is N, so true can come only from the stored Y.
    EXPECT_TRUE(readOptionFlag("", "OneFormationLine", "N"));
    // A key must match in full: the extra underscore makes it a different, absent key, and the
    // default false is returned.
    EXPECT_FALSE(readOptionBool("OneFormationLine_", false));
    // A missing file is not created by a write.
    std::filesystem::remove(folder.doc("Zarvo 4.ini"));
    EXPECT_FALSE(writeOptionInt("menuDelay", 1));
    EXPECT_FALSE(std::filesystem::exists(folder.doc("Zarvo 4.ini")));
}

TEST_F(OptionsIni, AFileAboveTheSizeLimit_LeavesEveryDefault)
{
    std::string big = "[Options]\r\n JPegQuality=5\r\n";
    // The 27 bytes already in the string put the file that far above the limit, while its first
    // lines remain valid.
    big.append(CIniFile::kMaxFileBytes, ';');
    ShellTestFolder::write(folder.doc("Zarvo 4.ini"), big);
    loadOptionsIni("");
    EXPECT_EQ(playerOptions.jpegQuality, 100);
    // Saving is refused too, so a file that was not read is not replaced by defaults; the size
    // check below confirms it.
    EXPECT_FALSE(saveOptionsIni());
    EXPECT_EQ(std::filesystem::file_size(folder.doc("Zarvo 4.ini")), big.size());
}

TEST_F(OptionsIni, DefaultOptionsCommand_TwoPresets_CancelChangesNothing)
{
    struct Case {
        int button;
        int showDelay;
        int hideDelay;
        int menuDelay;
        bool planner;
    };
    // Buttons 1 and 2 apply their presets; 3 and 0 must leave the values alone. The starting 42
    // occurs in neither preset, so any write to the three delays shows up.
    const Case cases[] = {{1, 10, 3, 5, true}, {2, 100000, 1, 1, false}, {3, 42, 42, 42, false}, {0, 42, 42, 42, false}};
    for (const Case& c : cases) {
        playerOptions.toolTipShowDelay = playerOptions.toolTipHideDelay = playerOptions.menuDelay = 42;
        playerOptions.doubleClickOpensAttack = false;
        // The script answers in place of the player. It refers to the current case, so it is set
        // anew on each pass.
        platform::setChoiceDialogScript([&](const platform::ChoiceRequest& request) {
            EXPECT_EQ(request.buttons.size(), 3u);
            return c.button;
        });
        chooseDefaultOptions();
        EXPECT_EQ(playerOptions.toolTipShowDelay, c.showDelay) << c.button;
        EXPECT_EQ(playerOptions.toolTipHideDelay, c.hideDelay) << c.button;
        EXPECT_EQ(playerOptions.menuDelay, c.menuDelay) << c.button;
        EXPECT_EQ(playerOptions.doubleClickOpensAttack, c.planner) << c.button;
    }
    // Removed because it refers to a loop variable that no longer exists, and later tests must not
    // have their dialogs answered by it.
    platform::setChoiceDialogScript(nullptr);
}

}  // namespace

TEST_F(OptionsIni, OnlineServiceKeys_ReadWithDefaults_WrittenBackOnlyWhenPresent)
{
    // A reference to the live settings, so each load shows through it and changes made here are
    // what gets saved.
    OnlineSettings& net = onlineClient().settings;
    loadOptionsIni("");
    EXPECT_EQ(net.serviceUrl, "");
    EXPECT_EQ(net.connectTimeoutSeconds, 10);
    EXPECT_EQ(net.lowSpeedTimeSeconds, 60);
    EXPECT_EQ(net.maxReplyMB, 64);
    EXPECT_FALSE(net.debugTrace);
    EXPECT_EQ(net.testCaFile, "");
    ASSERT_TRUE(saveOptionsIni());
    EXPECT_EQ(file().find("Online"), std::string::npos);

    store("OnlineServiceURL=https://pbem.example.org/\r\nOnlineConnectTimeout=0\r\nOnlineMaxReplyMB=8\r\n"
          "OnlineDebugTrace=Y\r\n");
    loadOptionsIni("");
    EXPECT_EQ(net.serviceUrl, "https://pbem.example.org/");
    EXPECT_EQ(net.connectTimeoutSeconds, 10);  // out of range: the default
    EXPECT_EQ(net.maxReplyMB, 8);
    EXPECT_TRUE(net.debugTrace);
    // Differs from the 8 in the file, to show that a save writes the current value and not the
    // text it read.
    net.maxReplyMB = 16;
    ASSERT_TRUE(saveOptionsIni());
    const std::string saved = file();
    EXPECT_NE(saved.find("OnlineServiceURL=https://pbem.example.org/"), std::string::npos);
    EXPECT_NE(saved.find("OnlineMaxReplyMB=16"), std::string::npos);
    // Keys are judged one by one: the presence of other Online keys does not bring in the missing
    // ones.
    EXPECT_EQ(saved.find("OnlineLowSpeedTime"), std::string::npos);
    EXPECT_EQ(saved.find("OnlineTestCAFile"), std::string::npos);
    // Assigning through the reference resets the shared settings themselves for the tests that
    // follow.
    net = OnlineSettings{};
}

TEST_F(OptionsIni, ProgressMessagesKey_OffUnlessTheFileTurnsItOn_WrittenBackOnlyWhenPresent)
{
    // Starts at true, so the false expected below must have been written by the load.
    moveDisplayOptions.progressMessages = true;
    loadOptionsIni("");
    EXPECT_FALSE(moveDisplayOptions.progressMessages);
    ASSERT_TRUE(saveOptionsIni());
    EXPECT_EQ(file().find("progressMessages"), std::string::npos);

    // With the key now in the file, the same save that left it out before has to write it.
    store("progressMessages=Y\r\n");
    loadOptionsIni("");
    EXPECT_TRUE(moveDisplayOptions.progressMessages);
    ASSERT_TRUE(saveOptionsIni());
    EXPECT_NE(file().find("progressMessages=Y"), std::string::npos);
    moveDisplayOptions = MoveDisplayOptions{};
}
