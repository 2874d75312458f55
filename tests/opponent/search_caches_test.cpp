// The search caches change no decision: the computer's move on the benchmark battlefield and a
// whole turn of the sample game and of the large scenario, played once with every cache on (each adopted search checked
// against a fresh one) and once with them off, end in the same game (the saved game of the sample;
// the tables of the battlefield, whose builder leaves saved bytes that differ from run to run),
// the same text and computer-player logs and the same generator state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/search_caches.h"
#include "engine/turn_sequence.h"
#include "engine/turn_state.h"
#include "files/game_saves.h"
#include "support/comparable_saves.h"
#include "files/new_scenario.h"
#include "files/scenario_loading.h"
#include "model/formation_table.h"
#include "base/game_host.h"
#include "model/hex_map.h"
#include "model/play_state.h"
#include "model/playback_records.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "model/shell_settings.h"
#include "model/unit_table.h"
#include "opponent/computer_player.h"
#include "opponent/opponent_state.h"
#include "opponent/po_log.h"
#include "support/computer_battlefield.h"
#include "support/computer_game_start.h"
#include "support/po_log_capture.h"

namespace {

namespace fs = std::filesystem;
using zarvonne::test::PoLogCapture;

// Everything a decision of the computer leaves behind.
struct Outcome {
    bool played = false;
    std::string save;
    std::vector<std::string> textLog;
    std::vector<std::string> poLog;
    std::string tables;  // the units, formations, map and playback records as bytes
    std::uint32_t rnd = 0;
    std::uint32_t rndAlt = 0;
    std::uint64_t adopted = 0;
    std::uint64_t verified = 0;
    std::uint64_t mismatches = 0;
};

// Keeps the text log; stops the computer at the end of the first turn.
class TurnWatcher : public HeadlessHost {
public:
    std::vector<std::string> textLog;
    bool stopAfterFirstTurn = false;

    void logLine(std::string_view category, std::string_view line) override
    {
        textLog.push_back(std::string(category) + std::string(line));
        if (stopAfterFirstTurn && line == "SwitchSides" && scenarioCalendar.currentTurn >= 1) {
            computerSides = 2;
            computerMoveActive = 0;
        }
    }
};

std::string readBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

template <typename T>
void appendBytes(std::string& to, const T& object)
{
    to.append(reinterpret_cast<const char*>(&object), sizeof object);
}

std::string gameTables()
{
    std::string bytes;
    appendBytes(bytes, unitTable);
    appendBytes(bytes, formationTable);
    appendBytes(bytes, terrainGrid);
    appendBytes(bytes, hexUnitHead);
    appendBytes(bytes, playbackRecordCount);
    appendBytes(bytes, playbackRecords);
    return bytes;
}

// Sets the caches as asked (on: every adopted search is checked), plays, and keeps the outcome.
template <typename Play>
Outcome playWith(bool caches, PoLogCapture& log, TurnWatcher& watcher, Play play)
{
    Outcome outcome;
    searchCaches.enabled = caches;
    searchCaches.verifyShared = caches;
    const SearchCacheTotals before = searchCacheTotals;
    unitPoLogOn = true;
    setGameHost(&watcher);
    outcome.played = play();
    const fs::path save = log.path().parent_path() / "end.sav";
    if (outcome.played && zarvonne::test::writeComparableGameFile(1, save))
        outcome.save = readBytes(save);
    setGameHost(nullptr);
    closePoLog();
    outcome.poLog = log.lines();
    outcome.textLog = watcher.textLog;
    outcome.tables = gameTables();
    outcome.rnd = rndState;
    outcome.rndAlt = rndAltState;
    outcome.adopted = searchCacheTotals.adopted - before.adopted;
    outcome.verified = searchCacheTotals.verified - before.verified;
    outcome.mismatches = searchCacheTotals.mismatches - before.mismatches;
    searchCaches = SearchCacheSettings{};
    return outcome;
}

Outcome battlefieldMove(bool caches)
{
    zarvonne::test::buildComputerBattlefield({60, 20});
    PoLogCapture log("search_caches_battlefield");
    TurnWatcher watcher;
    return playWith(caches, log, watcher, [] {
        // Built, not started: nothing else puts back what the computer kept from the last game.
        resetPoGameState();
        currentSide = 0;
        computerSides = 2;
        computerTakeover = 1;
        runComputerPlayer(true, -1);
        computerTakeover = 0;
        return true;
    });
}

// The same game: tables, generator state and both logs.
void expectSameGame(const Outcome& on, const Outcome& off)
{
    ASSERT_TRUE(on.played && off.played);
    EXPECT_TRUE(on.tables == off.tables) << "the units, formations, map or playback records differ";
    EXPECT_EQ(on.rnd, off.rnd);
    EXPECT_EQ(on.rndAlt, off.rndAlt);
    EXPECT_EQ(on.textLog, off.textLog);
    EXPECT_EQ(on.poLog, off.poLog);
}

void expectSameOutcome(const Outcome& on, const Outcome& off)
{
    EXPECT_EQ(on.mismatches, 0u) << "an adopted search differed from a fresh one";
    EXPECT_EQ(on.verified, on.adopted);
    EXPECT_EQ(off.adopted, 0u);
    expectSameGame(on, off);
}

TEST(SearchCaches, ComputerMoveOnTheBattlefieldIsTheSameWithCachesOnAndOff)
{
    const Outcome on = battlefieldMove(true);
    const Outcome off = battlefieldMove(false);
    EXPECT_GT(on.adopted, 0u) << "the battlefield should repeat searches";
    EXPECT_GT(on.poLog.size(), 10u);
    expectSameOutcome(on, off);
}

#ifdef ZARVONNE_SCENARIOS_DIR
// The first turn of a bundled scenario, both sides played by the computer.
Outcome firstTurn(const std::string& scenario, bool caches, const std::string& tag)
{
    newScenario();
    zarvonne::test::useDefaultPlayerOptions();
    PoLogCapture log(tag, scenario);
    TurnWatcher watcher;
    watcher.mapScreenUp = true;
    watcher.stopAfterFirstTurn = true;
    Outcome outcome = playWith(caches, log, watcher, [&] {
        return zarvonne::test::playComputerGame(std::string(ZARVONNE_SCENARIOS_DIR) + "/" + scenario + ".sce",
                                                20261214);
    });
    computerSides = 2;
    newScenario();
    return outcome;
}

Outcome sampleFirstTurn(bool caches)
{
    return firstTurn("Verrin Crossing", caches, "search_caches_turn");
}

// A game plays the same whatever the computer planned in an earlier game of the process.
TEST(ComputerPlayerState, AStartedGameForgetsWhatAnEarlierGameLeft)
{
    const Outcome afresh = sampleFirstTurn(true);
    poLocalEmphasis = 0;
    poLocalOrders = kLocalBugOut;
    poGeneralEmphasis = 2;
    poSearchRadius = 13;
    poFormationCenter = {3, 4, 5};
    std::fill(std::begin(poSavedPlans), std::end(poSavedPlans), PoFormationPlan{kLocalLungeForward, 2, {1, 1, 1}, {2, 2, 2}});
    const Outcome after = sampleFirstTurn(true);
    expectSameGame(after, afresh);
    EXPECT_TRUE(after.save == afresh.save) << "the saved games differ";
}

TEST(SearchCaches, FirstTurnOfTheSampleGameIsTheSameWithCachesOnAndOff)
{
    const Outcome on = sampleFirstTurn(true);
    const Outcome off = sampleFirstTurn(false);
    EXPECT_GT(on.textLog.size(), 100u);
    expectSameOutcome(on, off);
    EXPECT_FALSE(on.save.empty());
    EXPECT_TRUE(on.save == off.save) << "the saved games differ";
}

// The large scenario's whole first turn takes minutes under the sanitizers: the Release suite
// plays it. Each test plays two turns side by side, one in a process of its own.
#if !defined(__SANITIZE_ADDRESS__)
constexpr const char* kLargeScenario = "Harrow Front";
constexpr const char* kOutcomeFileVariable = "ZARVONNE_TURN_OUTCOME";
constexpr const char* kCachesVariable = "ZARVONNE_TURN_CACHES";

// What another process must reproduce of a turn, as bytes.
std::string outcomeBytes(const Outcome& outcome)
{
    std::string bytes;
    appendBytes(bytes, outcome.rnd);
    appendBytes(bytes, outcome.rndAlt);
    appendBytes(bytes, std::hash<std::string>{}(outcome.tables));
    appendBytes(bytes, outcome.save.size());
    bytes += outcome.save;
    for (const auto* lines : {&outcome.textLog, &outcome.poLog}) {
        appendBytes(bytes, lines->size());
        for (const std::string& line : *lines)
            bytes.append(line).push_back('\n');
    }
    return bytes;
}

// What the other process left: its count of adopted searches, then its outcome's bytes.
struct OtherProcessTurn {
    std::uint64_t adopted = 0;
    std::string outcome;
};

// Run only by the tests below, in a process of their own: plays the turn with the caches as asked
// and writes what it left.
TEST(SearchCaches, LargeScenarioTurnForAnotherProcess)
{
    const char* file = std::getenv(kOutcomeFileVariable);
    const char* caches = std::getenv(kCachesVariable);
    if (file == nullptr || caches == nullptr)
        GTEST_SKIP() << "started by the large scenario's turn tests";
    const bool on = std::string_view(caches) == "on";
    const Outcome outcome = firstTurn(kLargeScenario, on, on ? "search_caches_child_on" : "search_caches_child_off");
    ASSERT_TRUE(outcome.played);
    std::string bytes;
    appendBytes(bytes, outcome.adopted);
    std::ofstream(file, std::ios::binary) << bytes << outcomeBytes(outcome);
}

// Plays the large scenario's first turn in another process, with the caches as asked, while this
// process plays it with them on.
class LargeScenarioTurns {
public:
    explicit LargeScenarioTurns(bool otherCaches)
    {
        file_ = fs::temp_directory_path() / ("large_turn_" + std::to_string(::getpid()) + ".bin");
        fs::remove(file_);
        // The other process runs the one test named: the variables of a sharded run would make it skip it.
        environment_.push_back(std::string(kOutcomeFileVariable) + "=" + file_.string());
        environment_.push_back(std::string(kCachesVariable) + "=" + (otherCaches ? "on" : "off"));
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string_view name = std::string_view(*entry).substr(0, std::string_view(*entry).find('='));
            if (name != kOutcomeFileVariable && name != kCachesVariable && !name.starts_with("GTEST_SHARD_") &&
                name != "GTEST_TOTAL_SHARDS")
                environment_.emplace_back(*entry);
        }
        std::vector<char*> envp;
        for (std::string& entry : environment_)
            envp.push_back(entry.data());
        envp.push_back(nullptr);
        std::string program = fs::read_symlink("/proc/self/exe").string();
        std::string filter = "--gtest_filter=SearchCaches.LargeScenarioTurnForAnotherProcess";
        std::string brief = "--gtest_brief=1";
        char* argv[] = {program.data(), filter.data(), brief.data(), nullptr};
        spawned_ = posix_spawn(&child_, program.c_str(), nullptr, nullptr, argv, envp.data()) == 0;
    }
    ~LargeScenarioTurns()
    {
        if (spawned_ && !waited_)
            waitpid(child_, nullptr, 0);
        fs::remove(file_);
    }
    LargeScenarioTurns(const LargeScenarioTurns&) = delete;
    LargeScenarioTurns& operator=(const LargeScenarioTurns&) = delete;

    bool spawned() const { return spawned_; }

    // Waits for the other process; empty outcome bytes when it failed or wrote nothing.
    OtherProcessTurn other()
    {
        int status = 0;
        waited_ = true;
        OtherProcessTurn turn;
        if (waitpid(child_, &status, 0) != child_ || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return turn;
        const std::string bytes = readBytes(file_);
        if (bytes.size() <= sizeof turn.adopted)
            return turn;
        std::memcpy(&turn.adopted, bytes.data(), sizeof turn.adopted);
        turn.outcome = bytes.substr(sizeof turn.adopted);
        return turn;
    }

private:
    fs::path file_;
    std::vector<std::string> environment_;
    pid_t child_ = 0;
    bool spawned_ = false;
    bool waited_ = false;
};

TEST(SearchCaches, FirstTurnOfTheLargeScenarioIsTheSameWithCachesOnAndOff)
{
    LargeScenarioTurns turns(false);
    ASSERT_TRUE(turns.spawned());
    const Outcome on = firstTurn(kLargeScenario, true, "search_caches_large");
    const OtherProcessTurn off = turns.other();
    ASSERT_FALSE(off.outcome.empty()) << "the turn without caches failed or wrote nothing";
    EXPECT_GT(on.adopted, 0u);
    EXPECT_EQ(on.mismatches, 0u) << "an adopted search differed from a fresh one";
    EXPECT_EQ(on.verified, on.adopted);
    EXPECT_EQ(off.adopted, 0u);
    EXPECT_GT(on.poLog.size(), 100u);
    EXPECT_FALSE(on.save.empty());
    EXPECT_TRUE(outcomeBytes(on) == off.outcome) << "the turns with and without caches differ";
}

// The same seed gives the same turn in a fresh process: nothing a decision reads may depend on
// where the process put its memory or what an earlier game left.
TEST(SearchCaches, LargeScenarioTurnIsTheSameInTwoProcesses)
{
    LargeScenarioTurns turns(true);
    ASSERT_TRUE(turns.spawned());
    const Outcome here = firstTurn(kLargeScenario, true, "search_caches_parent");
    const OtherProcessTurn there = turns.other();
    ASSERT_TRUE(here.played);
    ASSERT_FALSE(there.outcome.empty()) << "the other process failed or wrote nothing";
    EXPECT_TRUE(outcomeBytes(here) == there.outcome) << "the two processes played different turns";
}
#endif
#endif

}  // namespace
