// The computer player's log: its file name from the scenario name, when it starts afresh, the
// line format, the levels and switches that keep lines out, and a file that cannot be opened.
#include "opponent/po_log.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/turn_state.h"
#include "files/program_folders.h"
#include "files/scenario_file.h"
#include "base/game_host.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "model/shell_settings.h"
#include "opponent/opponent_state.h"
#include "support/scenario_builder.h"

namespace {

namespace fs = std::filesystem;
using zarvonne::test::ScenarioBuilder;

// Clears the whole fixed-size field first and copies at most one byte less than it holds, so the
// name stays null-terminated and no tail of a longer earlier name remains. Longer names are cut.
void setScenarioName(const std::string& name)
{
    std::memset(scenarioFile.header.name, 0, sizeof scenarioFile.header.name);
    std::memcpy(scenarioFile.header.name, name.data(), std::min(name.size(), sizeof scenarioFile.header.name - 1));
}

// Reads in binary mode so that the \r\n line ends can be compared as written. A missing file gives
// an empty string.
std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A scenario in play with the log on and the document folder in a fresh temporary folder.
class PoLogTest : public ::testing::Test {
protected:
    ScenarioBuilder builder;
    fs::path root;

    void SetUp() override
    {
        // The process id keeps test runs going on at the same time apart. Tests within one process
        // share the folder name, so leftovers are removed before it is built again.
        root = fs::temp_directory_path() / ("po_log_test_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "Saves");
        setProgramFolders(root.string(), root.string());
        setScenarioName("Verrin Crossing v.1.2");
        poLogOn = true;
        unitPoLogOn = false;
        computerTakeover = 0;
        computerMoveActive = 0;
        poFirstMove = true;
        poSearchRadius = 7;
        firstSide = 0;
        // The heading lines of the log print these settings: intelligence 2 appears as "Strong",
        // handicap 2 as "None", and the search radius as 7.
        GorrinIntelligence = 2;
        GorrinHandicap = 2;
    }

    void TearDown() override
    {
        // Also runs when a failed ASSERT has left a test early with the log still open; the file
        // is closed before its folder is deleted.
        closePoLog();
        poLogOn = false;
        unitPoLogOn = false;
        fs::remove_all(root);
    }

    fs::path logFile() const { return root / "Saves" / "Verrin Crossing po_log.txt"; }
};

TEST(PoLogFileName, IsAPlainFileNameInsideTheSavesFolder)
{
    struct Case {
        const char* scenario;
        const char* expected;  // null: only the safety properties are checked
    };
    // The version suffix is dropped, and a colon or backslash becomes an underscore. Cutting "
    // v.2" would leave no name at all, so it is kept. For the path-like names the exact
    // replacement is left open and only the checks in the loop apply.
    const Case cases[] = {
        {"Verrin Crossing v.1.2", "Verrin Crossing po_log.txt"},
        {"Verrin Crossing", "Verrin Crossing po_log.txt"},
        // A suffix at the very start is not a version.
        {" v.2", " v.2 po_log.txt"},
        {"Map:North\\South", "Map_North_South po_log.txt"},
        {"../../etc/passwd", nullptr},
        {"..", nullptr},
        {".hidden", nullptr},
        {"a..b/..\\..", nullptr},
    };
    for (const Case& c : cases) {
        const std::string name = poLogFileName(c.scenario);
        if (c.expected != nullptr) {
            EXPECT_EQ(name, c.expected) << c.scenario;
        }
        EXPECT_EQ(name.find('/'), std::string::npos) << c.scenario;
        EXPECT_EQ(name.find('\\'), std::string::npos) << c.scenario;
        EXPECT_EQ(name.find(".."), std::string::npos) << c.scenario;
        EXPECT_NE(name.front(), '.') << c.scenario;
        EXPECT_EQ(fs::path(name).filename().string(), name) << c.scenario;
    }
}

TEST(PoLogFileName, LongNamesAreCutAtAWholeCharacter)
{
    // 200 bytes in all, well over the limit of 131. That limit is odd, so a plain cut there would
    // split a two-byte character; an even length shows that the cut moved back to a whole one.
    std::string name;
    for (int i = 0; i < 100; ++i)
        name += "\xC3\xA9";  // "é", two bytes each
    const std::string file = poLogFileName(name);
    const std::string stem = file.substr(0, file.size() - std::strlen(" po_log.txt"));
    EXPECT_LE(stem.size(), 131u);
    EXPECT_EQ(stem.size() % 2, 0u) << "a character was split";
}

TEST_F(PoLogTest, OpeningWritesTheHeadingLinesWithTheirTimes)
{
    rndState = 12345;
    // The tick count at opening is the zero point of both time fields, so the line written at 1042
    // shows 42 at its start and its end.
    headlessHost().ticks = 1000;
    openPoLog();
    ASSERT_TRUE(isPoLogOpen());
    headlessHost().ticks = 1042;
    poLog(0, "Begin PO turn 1 first move: Blue");
    closePoLog();
    const std::string text = readFile(logFile());
    EXPECT_EQ(text, "   0:Open PO log.  (0ms)\r\n"
                    "   0:PO intelligence:Strong.  (0ms)\r\n"
                    "   0:PO cheat:None.  (0ms)\r\n"
                    "   0:PO default search radius:7.  (0ms)\r\n"
                    "   0:Random seed is:12345.  (0ms)\r\n"
                    "  42:Begin PO turn 1 first move: Blue  (42ms)\r\n"
                    "  42:Close PO log.  (42ms)\r\n");
}

TEST_F(PoLogTest, StartsAfreshOnlyAtTheFirstMoveOfTheFirstTurn)
{
    struct Case {
        const char* what;
        int turn;
        bool firstMove;
        int side;
        int computerSides;
        bool fresh;
    };
    // With computerSides 3 the first side is the computer's too and has already written to the log
    // this turn, so side 1 must append. With 1 the first side is human, and side 1 makes the
    // computer's first move.
    const Case cases[] = {
        {"first move of the first turn", 0, true, 0, 0, true},
        {"follow-up move", 0, false, 0, 0, false},
        {"a later turn", 3, true, 0, 0, false},
        {"second side after the computer's first side", 0, true, 1, 3, false},
        {"second side after a human first side", 0, true, 1, 1, true},
    };
    for (const Case& c : cases) {
        // The temporary stream truncates the file and closes it at the end of the statement, so
        // each case starts from just this line.
        std::ofstream(logFile(), std::ios::binary) << "old line\r\n";
        scenarioCalendar.currentTurn = c.turn;
        poFirstMove = c.firstMove;
        currentSide = c.side;
        computerSides = c.computerSides;
        openPoLog();
        closePoLog();
        const std::string text = readFile(logFile());
        EXPECT_EQ(text.rfind("old line", 0) == 0, !c.fresh) << c.what;
        EXPECT_NE(text.find("Open PO log."), std::string::npos) << c.what;
    }
}

TEST_F(PoLogTest, LevelsSwitchesAndLengthDecideWhatIsWritten)
{
    openPoLog();
    // Read while the log is still open, so this relies on lines reaching the file as they are
    // written. If the heading were still buffered, it would turn up among the lines collected
    // below.
    const auto before = readFile(logFile()).size();
    poLog(1, "level one");
    poLog(4, "level four");
    poLog(2, "");
    poLogf(4, "%s", "formatted level four");
    unitPoLog(9, "unit line without the unit option");
    unitPoLogf(9, "%s", "formatted unit line without the unit option");
    EXPECT_EQ(readFile(logFile()).size(), before);

    unitPoLogOn = true;
    unitPoLog(9, "unit line");
    unitPoLogf(8, "unit %d", 7);
    poLogf(3, "strike %s", "cancelled");
    poLog(0, std::string(400, 'x'));
    closePoLog();
    const std::string text = readFile(logFile()).substr(before);
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        start = end == std::string::npos ? text.size() : end + 2;
    }
    // Five lines were written, counting the closing one, but the long line lost its break and
    // merged with it. Its prefix takes 5 characters, which leaves 258 of the 400 x's within the
    // 263.
    ASSERT_EQ(lines.size(), 4u) << text;
    EXPECT_EQ(lines[0], "   0:unit line  (0ms)");
    EXPECT_EQ(lines[1], "   0:unit 7  (0ms)");
    EXPECT_EQ(lines[2], "   0:strike cancelled  (0ms)");
    // The long line is cut at 263 characters with its break, and so runs into the next line.
    EXPECT_EQ(lines[3], "   0:" + std::string(258, 'x') + "   0:Close PO log.  (0ms)");
}

TEST_F(PoLogTest, WithTheOptionOffNothingIsCreated)
{
    poLogOn = false;
    openPoLog();
    poLog(0, "line");
    closePoLog();
    EXPECT_FALSE(fs::exists(logFile()));
}

TEST_F(PoLogTest, AFileThatCannotBeOpenedLeavesTheLogSilent)
{
    // Opening does not create the missing folder. The failure must stay quiet: later calls do
    // nothing and the player gets no alert.
    fs::remove_all(root / "Saves");
    openPoLog();
    EXPECT_FALSE(isPoLogOpen());
    poLog(0, "line");
    closePoLog();
    EXPECT_FALSE(fs::exists(logFile()));
    EXPECT_TRUE(headlessHost().alerts.empty());
}

TEST_F(PoLogTest, SwitchingTheOptionOffDuringAMoveStillClosesTheFile)
{
    openPoLog();
    ASSERT_TRUE(isPoLogOpen());
    // Closing has to go by whether a file is open and not by the option, or the file would stay
    // open after the switch.
    poLogOn = false;
    closePoLog();
    EXPECT_FALSE(isPoLogOpen());
}

}  // namespace
