// A computer-versus-computer game of the sample scenario, played headless through the real turn
// sequence to its end: it finishes, repeats itself exactly from the same seed, does not depend on
// the computer player's log, draws the same numbers phase by phase, and never nests its runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/turn_sequence.h"
#include "engine/turn_state.h"
#include "files/game_saves.h"
#include "support/comparable_saves.h"
#include "files/new_scenario.h"
#include "files/scenario_loading.h"
#include "graphics/sound_names.h"
#include "base/game_host.h"
#include "model/hex_map.h"
#include "model/hex_stacks.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "model/shell_settings.h"
#include "model/unit_table.h"
#include "opponent/computer_player.h"
#include "opponent/opponent_state.h"
#include "opponent/po_log.h"
#include "support/computer_game_start.h"
#include "support/po_log_capture.h"
#include "text/game_text.h"

#ifdef ZARVONNE_SCENARIOS_DIR

namespace {

namespace fs = std::filesystem;
using zarvonne::test::PoLogCapture;

const std::string kSample = std::string(ZARVONNE_SCENARIOS_DIR) + "/Verrin Crossing.sce";

// Far more phases than the scenario's 12 turns of two sides with at most 11 phases each can take,
// even with a few turns added by chance: a game still going then is stuck.
constexpr int kPhaseCap = 2000;
constexpr std::uint32_t kSeed = 20261214;

// The first hex whose chain holds units of both forces, described; empty when every stack is one
// side's. Such a hex is a rules fault: a unit entered, stayed in or came back to a hex the enemy holds.
std::string firstMixedStack()
{
    for (int column = 0; column <= mapMaxColumn; ++column)
        for (int row = 0; row <= mapMaxRow; ++row) {
            std::string units;
            int forces = 0;
            forEachUnitInHex(column, row, [&](CUnitType* unit) {
                forces |= 1 << unitForce(unit);
                // Appended piece by piece: one long concatenation trips a false -Wrestrict in GCC 12 at -O3.
                units += ' ';
                units += std::to_string(getUnitIndex(unit));
                units += " \"";
                units += unitName(unit);
                units += "\" status ";
                units += std::to_string(unitStatus(unit));
                units += " at ";
                units += std::to_string(unit->column);
                units += ',';
                units += std::to_string(unit->row);
                units += unitHasEquipment(unit) ? "" : " (no equipment)";
                units += ';';
            });
            if (forces == 3)
                return "hex " + std::to_string(column) + "," + std::to_string(row) + ":" + units;
        }
    return {};
}

// Records every hand-over to the combat phase (the random state there), the text log, and the
// stack depth at which every computer run starts; stops the computer once the cap is passed.
class GameWatcher : public HeadlessHost {
public:
    std::vector<std::uint32_t> phaseStates;
    std::vector<int> phaseTurns;
    std::vector<std::string> textLog;
    std::vector<std::uintptr_t> runDepths;

    std::string mixedStack;  // the first stack seen holding both forces, and when

    void logLine(std::string_view category, std::string_view line) override
    {
        textLog.push_back(std::string(category) + std::string(line));
        if (mixedStack.empty()) {
            mixedStack = firstMixedStack();
            if (!mixedStack.empty()) {
                mixedStack += " turn " + std::to_string(scenarioCalendar.currentTurn) + " side " +
                              std::to_string(currentSide) + " at log line " + std::to_string(textLog.size());
                for (std::size_t i = textLog.size() > 12 ? textLog.size() - 12 : 0; i < textLog.size(); ++i)
                    mixedStack += "\n  " + textLog[i];
            }
        }
        if (line != "SwitchSides")
            return;
        phaseStates.push_back(rndState);
        phaseTurns.push_back(scenarioCalendar.currentTurn);
        if (static_cast<int>(phaseStates.size()) > kPhaseCap) {
            computerSides = 2;
            computerMoveActive = 0;
        }
    }
    void showStatusLine(int line, std::string_view text) override
    {
        if (line == 1 && text == CLICK_TO_INTERRUPT_COMPUTER_PLAYER_PROMPT) {
            int marker = 0;
            runDepths.push_back(reinterpret_cast<std::uintptr_t>(&marker));
        }
        HeadlessHost::showStatusLine(line, text);
    }
};

struct PlayedGame {
    bool loaded = false;
    bool over = false;
    std::vector<std::uint32_t> phaseStates;
    std::vector<int> phaseTurns;
    std::vector<std::string> textLog;
    std::vector<std::uintptr_t> runDepths;
    std::string mixedStack;
    std::string save;  // the saved game's bytes at the end
    std::vector<std::string> poLog;
    std::vector<std::string> sounds;  // every effect asked for, in order
    int turn = 0;
};

std::string readBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

PlayedGame playComputerGame(std::uint32_t seed, bool withPoLog)
{
    PlayedGame game;
    zarvonne::test::useDefaultPlayerOptions();
    PoLogCapture log("computer_game_test", "Verrin Crossing");
    poLogOn = withPoLog;
    newScenario();
    GameWatcher watcher;
    watcher.mapScreenUp = true;
    setGameHost(&watcher);
    game.loaded = zarvonne::test::playComputerGame(kSample, seed);
    if (game.loaded) {
        game.over = scenarioVariables.scenarioIsOver != 0;
        game.turn = scenarioCalendar.currentTurn;
        const fs::path save = log.path().parent_path() / "end.sav";
        if (zarvonne::test::writeComparableGameFile(1, save))
            game.save = readBytes(save);
    }
    setGameHost(nullptr);
    game.poLog = log.lines();
    game.phaseStates = watcher.phaseStates;
    game.phaseTurns = watcher.phaseTurns;
    game.textLog = watcher.textLog;
    game.runDepths = watcher.runDepths;
    game.mixedStack = watcher.mixedStack;
    game.sounds = watcher.sounds;
    computerSides = 2;
    return game;
}

// Draws of rnd between two states of the generator (each draw advances it once).
int drawsBetween(std::uint32_t from, std::uint32_t to)
{
    for (int count = 0; count < 50'000'000; ++count) {
        if (from == to)
            return count;
        nextRandomBits(from);
    }
    return -1;
}

std::vector<int> drawsPerPhase(std::uint32_t seed, const std::vector<std::uint32_t>& states)
{
    std::vector<int> draws;
    std::uint32_t from = seed;
    for (std::uint32_t to : states) {
        draws.push_back(drawsBetween(from, to));
        from = to;
    }
    return draws;
}

std::string asTable(const std::vector<int>& values)
{
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i)
        text += std::to_string(values[i]) + (i + 1 < values.size() ? ", " : "");
    return text;
}

// Each game is played once per test program, when a test first needs it (the test shards each
// play only what their tests look at).
class ComputerGame : public ::testing::Test {
protected:
    static const PlayedGame& first()
    {
        static const PlayedGame game = playComputerGame(kSeed, false);
        return game;
    }
    static const PlayedGame& again()
    {
        static const PlayedGame game = playComputerGame(kSeed, false);
        return game;
    }
    static const PlayedGame& logged()
    {
        static const PlayedGame game = playComputerGame(kSeed, true);
        return game;
    }
    static void TearDownTestSuite() { newScenario(); }
};

// Every effect the game asks for is one of the effects we ship, and its file is there.
TEST_F(ComputerGame, EveryEffectPlayedIsShipped)
{
    ASSERT_TRUE(first().loaded);
    EXPECT_FALSE(first().sounds.empty());
    const auto shipped = soundEffectNames();
    for (const std::string& name : first().sounds) {
        EXPECT_NE(std::find(shipped.begin(), shipped.end(), name), shipped.end()) << name;
#ifdef ZARVONNE_SOUND_DIR
        EXPECT_TRUE(fs::exists(fs::path(ZARVONNE_SOUND_DIR) / (name + ".ogg"))) << name;
#endif
    }
}

TEST_F(ComputerGame, PlaysToTheEndOfTheScenario)
{
    ASSERT_TRUE(first().loaded);
    EXPECT_TRUE(first().over);
    EXPECT_GT(first().phaseStates.size(), 0u);
    EXPECT_LE(static_cast<int>(first().phaseStates.size()), kPhaseCap) << "the game did not come to its end";
    EXPECT_GE(first().turn, 11);
    EXPECT_FALSE(first().save.empty());
}

// The draws of the game as the computer plays it now: each phase of the first turn, and each
// turn's total. A change to the planning or the turn engine that changes them must do so
// knowingly and record the new figures (the failure prints them).
TEST_F(ComputerGame, DrawsPerPhaseAsRecorded)
{
    ASSERT_TRUE(first().loaded);
    const std::vector<int> draws = drawsPerPhase(kSeed, first().phaseStates);
    ASSERT_EQ(draws.size(), first().phaseTurns.size());
    std::vector<int> firstTurn;
    std::vector<int> perTurn;
    for (std::size_t i = 0; i < draws.size(); ++i) {
        if (first().phaseTurns[i] == 0)
            firstTurn.push_back(draws[i]);
        const auto turn = static_cast<std::size_t>(first().phaseTurns[i]);
        if (perTurn.size() <= turn)
            perTurn.resize(turn + 1, 0);
        perTurn[turn] += draws[i];
    }
    const std::vector<int> expectedFirstTurn = {
        207735, 240241, 100474, 20024, 20027, 20024, 20022, 20032, 20016, 20016, 20015,  // force 1
        745664, 620899, 60206,  20026, 20029, 20028, 20042, 20019, 20018, 20019,         // force 2
    };
    // A hex with rail taken in play draws once for its rail line. Every hex the assault planning
    // weighs in this game is thinly held, so each counts as under converging attacks. From the
    // fourth turn on, units destroyed in battle and rebuilt wait off the map for their turn
    // instead of lingering in the hex where they fell. From the fourth turn on, too, a routed
    // defender lost to an overrun leaves its hex's stack, so the attacker no longer moves in on top
    // of the defenders still behind it.
    const std::vector<int> expectedPerTurn = {2275576, 1597420, 1460215, 1640822, 2260561, 2055203,
                                              979963,  2699501, 3300561, 1518500, 2240439, 2041760};
    EXPECT_EQ(firstTurn, expectedFirstTurn) << "first turn: " << asTable(firstTurn);
    EXPECT_EQ(perTurn, expectedPerTurn) << "per turn: " << asTable(perTurn);
}

// Checked after every line the game logs, through the whole game: no hex ever holds both sides.
TEST_F(ComputerGame, NoHexStackEverHoldsBothForces)
{
    ASSERT_TRUE(first().loaded);
    EXPECT_EQ(first().mixedStack, "");
}

TEST_F(ComputerGame, EveryRunStartsAtTheSameStackDepth)
{
    ASSERT_TRUE(first().loaded);
    ASSERT_GT(first().runDepths.size(), 1u);
    for (std::size_t i = 1; i < first().runDepths.size(); ++i) {
        ASSERT_EQ(first().runDepths[i], first().runDepths[0]) << "run " << i << " started nested inside another";
    }
}

TEST_F(ComputerGame, TheSameSeedGivesTheSameGame)
{
    ASSERT_TRUE(first().loaded && again().loaded);
    EXPECT_EQ(first().phaseStates, again().phaseStates);
    EXPECT_EQ(first().textLog, again().textLog);
    EXPECT_TRUE(first().save == again().save) << "the saved games differ";
}

TEST_F(ComputerGame, TheComputerPlayersLogChangesNothing)
{
    ASSERT_TRUE(first().loaded && logged().loaded);
    EXPECT_TRUE(first().poLog.empty());
    ASSERT_FALSE(logged().poLog.empty());
    EXPECT_EQ(logged().poLog.front(), "Open PO log.");
    int moves = 0;
    for (const std::string& line : logged().poLog)
        moves += line == "End PO move." ? 1 : 0;
    EXPECT_EQ(moves, static_cast<int>(logged().phaseStates.size()));
    EXPECT_EQ(first().phaseStates, logged().phaseStates);
    EXPECT_EQ(first().textLog, logged().textLog);
    EXPECT_TRUE(first().save == logged().save) << "the saved games differ";
}

}  // namespace

#endif
