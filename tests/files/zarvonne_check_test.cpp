// The command-line file check: one line per file, OK with what loaded or REFUSED with the reason,
// and a failing exit status when any file is refused.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "files/game_saves.h"
#include "files_test_support.h"
#include "game_file_test_support.h"
#include "hostile_files.h"
#include "loader_test_support.h"
#include "model/turn_reports.h"

#if defined(ZARVONNE_CHECK_PROGRAM) && defined(ZARVONNE_SCENARIOS_DIR)

using files_test::TempFolder;

extern char** environ;

namespace {

const std::string kSample = std::string(ZARVONNE_SCENARIOS_DIR) + "/Verrin Crossing.sce";
const std::string kSampleSource = std::string(ZARVONNE_SOURCE_DIR) + "/data/scenarios/Verrin Crossing.gam";

struct CheckRun {
    std::vector<std::string> lines;
    int status = -1;
    long peakKilobytes = 0;  // the check's largest resident size
};

// Runs the check on `arguments` and collects its lines and its peak memory. The memory is the
// check's own as GNU time measures it: a process started straight from this one would count this
// test's memory as its own until it starts the check.
CheckRun runCheck(const std::vector<std::string>& arguments, const std::filesystem::path& scratch)
{
    CheckRun run;
    int out[2];
    if (::pipe(out) != 0) {
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const std::string memoryFile = (scratch / "peak-memory").string();
    std::vector<std::string> words{"/usr/bin/time", "-f", "%M", "-o", memoryFile, ZARVONNE_CHECK_PROGRAM};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned = ::posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string text;
    char piece[4096];
    for (ssize_t got; (got = ::read(out[0], piece, sizeof piece)) > 0;) {
        text.append(piece, static_cast<std::size_t>(got));
    }
    ::close(out[0]);
    if (spawned != 0) {
        return run;
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    const std::vector<std::uint8_t> memory = files_test::readWholeFile(memoryFile);
    run.peakKilobytes = std::atol(std::string(memory.begin(), memory.end()).c_str());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        run.lines.push_back(text.substr(at, end - at));
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return run;
}

class ZarvonneCheck : public ::testing::Test {
protected:
    CheckRun runCheck(const std::vector<std::string>& arguments) { return ::runCheck(arguments, scratch_.path()); }

    TempFolder folder_;
    TempFolder scratch_;
};

TEST_F(ZarvonneCheck, AcceptedFiles_ReportWhatLoaded)
{
    loader_test::buildGame();
    const auto saved = (folder_ / "game.sal").string();
    ASSERT_TRUE(writeGameFile(kFileSavedGame, saved));
    for (auto& list : turnReportLists) {
        list.clear();
    }
    const CheckRun run = runCheck({kSample, kSampleSource, saved});
    ASSERT_EQ(run.lines.size(), 3u);
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.lines[0].starts_with("OK scenario v151 40x30 ")) << run.lines[0];
    EXPECT_TRUE(run.lines[0].ends_with(" units")) << run.lines[0];
    EXPECT_NE(run.lines[0], "OK scenario v151 40x30 0 units");
    EXPECT_TRUE(run.lines[1].starts_with("OK exchange ")) << run.lines[1];
    EXPECT_TRUE(run.lines[1].find(" 40x30 ") != std::string::npos) << run.lines[1];
    EXPECT_EQ(run.lines[2], "OK saved-game v151 100x60 2 units");
}

TEST_F(ZarvonneCheck, RefusedFiles_SayWhyAndFailTheRun)
{
    const std::vector<std::uint8_t> sample = game_file_test::gunzipFile(kSample);
    ASSERT_FALSE(sample.empty());
    std::vector<std::uint8_t> relabelled = sample;
    const std::int32_t version = 57;
    std::memcpy(relabelled.data() + 284, &version, 4);
    const auto old = (folder_ / "old.sce").string();
    ASSERT_TRUE(loader_test::writeGzip(old, relabelled));
    std::vector<std::uint8_t> doubled = files_test::readWholeFile(kSample);
    doubled.insert(doubled.end(), doubled.begin(), doubled.end());
    const auto twice = (folder_ / "twice.sce").string();
    files_test::writeWholeFile(twice, doubled);
    const auto asSaved = (folder_ / "scenario.sal").string();
    files_test::writeWholeFile(asSaved, files_test::readWholeFile(kSample));
    const auto text = (folder_ / "notes.txt").string();
    files_test::writeWholeFile(text, std::string("notes"));

    const CheckRun run = runCheck({old, kSample, twice, asSaved, text, (folder_ / "none.sce").string()});
    ASSERT_EQ(run.lines.size(), 6u);
    EXPECT_EQ(run.status, 1);
    struct Expect {
        const char* start;
        const char* contains;
    };
    const Expect expected[] = {
        {"REFUSED ", "item"},
        {"OK scenario v151 ", ""},
        {"REFUSED ", "bytes after the scenario"},
        {"REFUSED ", "item 37"},
        {"REFUSED ", "unknown extension"},
        {"REFUSED ", "cannot read: no such file"},
    };
    for (std::size_t i = 0; i < run.lines.size(); ++i) {
        EXPECT_TRUE(run.lines[i].starts_with(expected[i].start)) << run.lines[i];
        EXPECT_NE(run.lines[i].find(expected[i].contains), std::string::npos) << run.lines[i];
    }
}

// Each hostile file gets its one line. The check runs once per file, so that its memory is the
// file's own: no refused file may cost more than 64 MB above what the small sample scenario does
// (an XML file is refused for its size before a byte of it is read; every binary table is bounded).
TEST_F(ZarvonneCheck, HostileFiles_EachGetsItsOneLineVerdict)
{
    const CheckRun good = runCheck({kSample});
    ASSERT_EQ(good.status, 0);
    const long boundKilobytes = good.peakKilobytes + 64 * 1024;
    for (const hostile_files::HostileFile& file : hostile_files::hostileFiles(kSample, kSampleSource)) {
        const auto path = folder_ / file.name;
        file.make(path);
        const CheckRun run = runCheck({path.string()});
        std::string expected = file.verdict;
        if (const std::size_t at = expected.find("{folder}"); at != std::string::npos) {
            expected.replace(at, 8, folder_.path().string());
        }
        ASSERT_EQ(run.lines.size(), 1u) << file.name;
        EXPECT_EQ(run.lines[0], expected) << file.name;
        EXPECT_EQ(run.status, expected.starts_with("OK") ? 0 : 1) << file.name;
        EXPECT_LE(run.peakKilobytes, boundKilobytes) << file.name;
    }
}

// --json: one object per file with the path, kind, version, verdict, reason and figures.
TEST_F(ZarvonneCheck, Json_OneObjectPerFile)
{
    const auto month = folder_ / "month.gam";
    hostile_files::sampleExchange(kSampleSource, "startMonth=\"5\"", "startMonth=\"99\"")(month);
    const CheckRun run = runCheck({"--json", kSample, month.string()});
    ASSERT_EQ(run.lines.size(), 2u);
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.lines[0].starts_with("{\"path\":\"" + kSample +
                                         "\",\"kind\":\"scenario\",\"version\":151,\"verdict\":\"OK\","
                                         "\"reason\":null,\"figures\":{\"columns\":40,\"rows\":30,\"units\":"))
        << run.lines[0];
    EXPECT_EQ(run.lines[1], "{\"path\":\"" + month.string() +
                                "\",\"kind\":\"exchange\",\"version\":null,\"verdict\":\"REFUSED\",\"reason\":"
                                "\"calendar start month 99 is out of range 0 to 11\",\"figures\":{}}");
}

// Side files are read over the scenario named with --scenario, as the editor reads them over the
// scenario it has open: an order of battle read over the sample keeps the sample's map and units.
TEST_F(ZarvonneCheck, SideFiles_AreReadOverTheNamedScenario)
{
    const auto oob = folder_ / "force.oob";
    files_test::writeWholeFile(oob, std::string("<GAME><OOB><FORCE ID=\"1\" NAME=\"A\"/></OOB></GAME>"));
    const CheckRun alone = runCheck({oob.string()});
    const CheckRun over = runCheck({"--scenario", kSample, oob.string()});
    const CheckRun sample = runCheck({kSample});
    ASSERT_EQ(alone.lines.size(), 1u);
    ASSERT_EQ(over.lines.size(), 1u);
    ASSERT_EQ(sample.lines.size(), 1u);
    EXPECT_EQ(alone.lines[0], "OK order-of-battle 700x700 0 units");
    EXPECT_EQ(over.lines[0], "OK order-of-battle" + sample.lines[0].substr(sample.lines[0].find(" 40x30")));

    const auto broken = folder_ / "broken.sce";
    files_test::writeWholeFile(broken, std::string("notes"));
    const CheckRun refused = runCheck({"--scenario", broken.string(), oob.string()});
    ASSERT_EQ(refused.lines.size(), 1u);
    EXPECT_EQ(refused.lines[0], "REFUSED the scenario broken.sce is refused: not a game file: no known header");
}

// The equipment file beside a scenario is read as the program reads it, and a damaged one is named.
TEST_F(ZarvonneCheck, EquipmentFileBesideTheScenario_IsChecked)
{
    const auto scenario = folder_ / "Verrin Crossing.sce";
    std::filesystem::copy_file(kSample, scenario);
    const CheckRun clean = runCheck({scenario.string()});
    ASSERT_EQ(clean.lines.size(), 1u);
    EXPECT_TRUE(clean.lines[0].starts_with("OK scenario ")) << clean.lines[0];
    files_test::writeWholeFile(folder_ / "Verrin Crossing.eqp", std::string("<UNITS><broken"));
    const CheckRun damaged = runCheck({scenario.string()});
    ASSERT_EQ(damaged.lines.size(), 1u);
    EXPECT_TRUE(damaged.lines[0].starts_with("REFUSED EQP Equipment File '" + folder_.path().string() +
                                             "/Verrin Crossing.eqp' not read: "))
        << damaged.lines[0];
}

}  // namespace

#endif
