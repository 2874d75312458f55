// The crash log: header lines and fields, one report surviving, the doubled walk lines with the
// log on, and a report for an impossible state.
#include "app/crash_log.h"
#include "text/program_version.h"

#include "model/shell_settings.h"
#include "platform/crash_guard.h"
#include "shell_test_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <sstream>
#include <vector>

namespace {

// Splits at line feeds and drops them; a final line feed adds no empty last line, and an empty
// text gives no lines, which is why the tests check the count before they index.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(CrashLog, MemoryLines_KeepTheirSevenWideFields)
{
    char out[1024];
    // In the order of the printed lines after the percentage. 123 is padded to seven places, while
    // 137438953344 has twelve digits and widens its field instead of being cut.
    const unsigned long long kb[7] = {8000000, 123, 2048, 0, 137438953344ULL, 1, 0};
    const std::size_t n = formatMemoryLines(out, sizeof out, 42, kb);
    // The returned length bounds the string, so a count that included the terminating zero would
    // fail the comparison.
    EXPECT_EQ(std::string(out, n),
              "There is       42 percent of memory in use.\n"
              "There are 8000000 total KB of physical memory.\n"
              "There are     123 free  KB of physical memory.\n"
              "There are    2048 total KB of paging file.\n"
              "There are       0 free  KB of paging file.\n"
              "There are 137438953344 total KB of virtual memory.\n"
              "There are       1 free  KB of virtual memory.\n"
              "There are       0 free  KB of extended memory.\n");
}

class CrashLogDeathTest : public ::testing::Test {
protected:
    // Runs `body` in a child process inside the crash guard with the crash log as its handler.
    void crashInChild(const std::function<void()>& before, bool logging)
    {
        // The statement runs in a child, so its changes to globals never reach this process; only
        // the file and the error output do. The exit code alone proves little, since the last
        // statement also exits with 0, so the SIGFPE text must appear as well.
        EXPECT_EXIT(
            {
                loggingEnabled = logging;
                prepareCrashLog("zarvonne \"a file.sce\" zrvnlog");
                before();
                platform::runGuarded([] { std::raise(SIGFPE); }, writeCrashLog);
                std::_Exit(0);
            },
            ::testing::ExitedWithCode(0), "stopped after a fatal error: SIGFPE");
    }
    std::vector<std::string> log() const { return linesOf(ShellTestFolder::read(folder.doc("crashLog.txt"))); }

    ShellTestFolder folder;
};

TEST_F(CrashLogDeathTest, ACrashWithLoggingOff_WritesTheHeaderAndEachStackLineOnce)
{
    crashInChild([] {}, false);
    const std::vector<std::string> lines = log();
    // Guards the fixed indices below: three header lines (0 to 2), eight memory lines (3 to 10),
    // the reason at 11, and the stack from 12 on.
    ASSERT_GT(lines.size(), 13u);
    EXPECT_EQ(lines[0], "Open ZRVN log.");
    EXPECT_EQ(lines[1], "zarvonne \"a file.sce\" zrvnlog");
    EXPECT_EQ(lines[2], getVersionString());
    // The percentage varies from run to run, so only the text around it is compared: ten
    // characters before it, the seven-wide number at 10 to 16, the rest from 17.
    EXPECT_EQ(lines[3].substr(0, 10), "There is  ");
    EXPECT_EQ(lines[3].substr(17), " percent of memory in use.");
    EXPECT_EQ(lines[10], "There are       0 free  KB of extended memory.");
    EXPECT_EQ(lines[11], "Stopped by SIGFPE");
    // A search with rfind from position 0 matches only at the start of the line.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.rfind("Module: /", 0) == 0; }));
    for (std::size_t i = 12; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].find("StackTrace:"), std::string::npos) << lines[i];
    EXPECT_FALSE(std::filesystem::exists(folder.doc("crashLog.trace")));
}

TEST_F(CrashLogDeathTest, TwoReports_LeaveOnlyTheSecond_AndWithLoggingOnEachWalkLineComesTwice)
{
    // The child makes two reports, first showCallstack and then the crash; the counts below show
    // that nothing of the first is left.
    crashInChild([] { showCallstack(); }, true);
    const std::vector<std::string> lines = log();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Open ZRVN log."), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Impossible state: call stack follows"), 0);
    ASSERT_GT(lines.size(), 14u);
    int doubled = 0;
    // Lines go in pairs: "StackTrace:" plus a text, then the same text alone. The prefix is 11
    // characters long, hence substr(11). A missing partner would shift every later pair, so the
    // check of the prefix ends the test at once.
    for (std::size_t i = 12; i + 1 < lines.size(); i += 2) {
        ASSERT_EQ(lines[i].rfind("StackTrace:", 0), 0u) << lines[i];
        EXPECT_EQ(lines[i].substr(11), lines[i + 1]);
        ++doubled;
    }
    // The loop would pass without comparing anything if it found no pairs, so at least three are
    // required.
    EXPECT_GT(doubled, 2);
}

TEST(CrashLog, AnImpossibleState_WritesTheReportWithoutASignal)
{
    ShellTestFolder folder;
    loggingEnabled = false;
    prepareCrashLog("impossible");
    showCallstack();
    const std::vector<std::string> lines = linesOf(ShellTestFolder::read(folder.doc("crashLog.txt")));
    ASSERT_GT(lines.size(), 12u);
    EXPECT_EQ(lines[1], "impossible");
    EXPECT_EQ(lines[11], "Impossible state: call stack follows");
    // The prepared text outlives this test, so it is replaced before another one runs.
    prepareCrashLog("");
}

}  // namespace
