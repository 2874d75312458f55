// The command-line file check: one line per file, OK with what loaded or REFUSED with the reason,
// and a failing exit status when any file is refused.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "files/game_saves.h"
#include "files_test_support.h"
#include "game_file_test_support.h"
#include "loader_test_support.h"
#include "model/turn_reports.h"

#if defined(ZARVONNE_CHECK_PROGRAM) && defined(ZARVONNE_SCENARIOS_DIR)

using files_test::TempFolder;

namespace {

const std::string kSample = std::string(ZARVONNE_SCENARIOS_DIR) + "/Verrin Crossing.sce";
const std::string kSampleSource = std::string(ZARVONNE_SOURCE_DIR) + "/data/scenarios/Verrin Crossing.gam";

struct CheckRun {
    std::vector<std::string> lines;
    int status = -1;
};

CheckRun runCheck(const std::vector<std::string>& files)
{
    std::string command = ZARVONNE_CHECK_PROGRAM;
    for (const std::string& file : files) {
        command += " '" + file + "'";
    }
    CheckRun run;
    FILE* out = ::popen((command + " 2>/dev/null").c_str(), "r");
    if (out == nullptr) {
        return run;
    }
    char line[1024];
    while (std::fgets(line, sizeof line, out) != nullptr) {
        std::string text(line);
        if (!text.empty() && text.back() == '\n') {
            text.pop_back();
        }
        run.lines.push_back(text);
    }
    const int status = ::pclose(out);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class ZarvonneCheck : public ::testing::Test {
protected:
    TempFolder folder_;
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
        {"REFUSED ", "not a scenario"},
        {"REFUSED ", "no such file"},
    };
    for (std::size_t i = 0; i < run.lines.size(); ++i) {
        EXPECT_TRUE(run.lines[i].starts_with(expected[i].start)) << run.lines[i];
        EXPECT_NE(run.lines[i].find(expected[i].contains), std::string::npos) << run.lines[i];
    }
}

}  // namespace

#endif
