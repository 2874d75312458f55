// The computer player's driver and its interruption: refusals, the search radius, the takeover
// of a human side, single formations, stale strikes, bridges, the poll and the sides dialog.
#include "engine/assault_checks.h"
#include "opponent/computer_player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "combat/battle_table.h"
#include "engine/turn_state.h"
#include "engine/attack_order_commands.h"
#include "model/attack_orders.h"
#include "model/core_hooks.h"
#include "base/game_host.h"
#include "model/hex_map.h"
#include "model/play_state.h"
#include "model/player_prompts.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "model/shell_settings.h"
#include "model/unit_helpers.h"
#include "model/unit_table.h"
#include "opponent/computer_interrupt.h"
#include "opponent/opponent_state.h"
#include "opponent/po_log.h"
#include "opponent/side_steps.h"
#include "support/po_log_capture.h"
#include "support/scenario_builder.h"
#include "support/two_forces.h"
#include "text/menu_commands.h"

namespace {

using zarvonne::test::PoLogCapture;
using zarvonne::test::ScenarioBuilder;
using zarvonne::test::TwoForces;

// The two forces with blue (0) to move and nobody's computer yet.
struct SmallGame : TwoForces {
    // These globals outlive a single game, so each SmallGame starts them from known values.
    // computerSides is not among them: a test picks its own value after construction, which
    // decides whether blue counts as human or computer.
    SmallGame()
    {
        firstSide = 0;
        computerTakeover = 0;
        computerMoveActive = 0;
        idleFirstPhase = 0;
        executeMovesUsed = 0;
        GorrinIntelligence = 2;
        scriptedPrompts().answers.clear();
        scriptedPrompts().asked.clear();
    }
    // Leaves nobody as the computer's side (2) and both run flags down, so that a later test does
    // not inherit a run. Other globals a test changes, such as playMode or advancedRulesOff, are
    // not restored here and the test must put them back itself.
    ~SmallGame()
    {
        computerTakeover = 0;
        computerMoveActive = 0;
        computerSides = 2;
    }
};

// A pending order: an attack status on a hex the unit cannot reach from where it stands.
void givePendingOrder(CUnitType* unit, int column, int row)
{
    // Writes the status and target fields directly instead of calling setUnitAttackTarget, so the
    // order can name any hex, however far off. The strike tests depend on that to build orders on
    // empty, enemy and own hexes.
    setUnitStatus(unit, kStatusAttack);
    unit->targetColumn = column;
    unit->targetRow = row;
}

TEST(ComputerPlayer, RefusesWithoutChangingAnythingButTheIdleMark)
{
    struct Case {
        const char* what;
        int programState;
        int computerSides;
        bool over;
        int formation;
    };
    // Blue (0) is to move. Rows that refuse for another reason use computerSides 3, both forces,
    // so that the side cannot be what stops them. The two rows about sides use 1 (red only) and 2
    // (nobody) in states where play is otherwise possible.
    const Case cases[] = {
        {"map editor", kStateMapEditor, 3, false, -1},
        {"replay", kStateReplay, 3, false, -1},
        {"a human side without takeover", kStatePlay, 1, false, -1},
        {"nobody's computer", kStateMovePlanning, 2, false, -1},
        {"the game is over", kStatePlay, 3, true, -1},
        {"a formation past the table", kStatePlay, 3, false, 2000},
    };
    for (const Case& c : cases) {
        SmallGame game;
        programState = c.programState;
        computerSides = c.computerSides;
        scenarioVariables.scenarioIsOver = c.over ? 1 : 0;
        // Set to 1 so that the expected 0 shows the refused call itself cleared the mark; the
        // constructor already leaves it at 0, which would prove nothing.
        idleFirstPhase = 1;
        // A marker value for the generator: if a refused call drew even one random number, the
        // state would be expected to move away from 99 and later play would differ.
        rndState = 99;
        headlessHost().mapScreenUp = true;
        EXPECT_FALSE(runComputerPlayer(false, c.formation)) << c.what;
        EXPECT_EQ(idleFirstPhase, 0) << c.what;
        EXPECT_EQ(computerMoveActive, 0) << c.what;
        EXPECT_EQ(computerTakeover, 0) << c.what;
        EXPECT_EQ(rndState, 99u) << c.what;
        EXPECT_EQ(currentSide, 0) << c.what;
        EXPECT_TRUE(headlessHost().statusLines[0].empty()) << c.what;
    }
}

TEST(ComputerPlayer, SearchRadiusGrowsWithIntelligenceAndTakeover)
{
    struct Case {
        const char* what;
        int intelligence;
        bool takeover;
        int low, high;
    };
    // The ranges follow 5 + 2 * level plus a draw of 0 to 4: level 0 gives 5 to 9, level 1 gives 7
    // to 11, level 2 gives 9 to 13. 2 | 4 is 6 but still counts as level 2, and a takeover
    // searches like level 2 even at level 0.
    const Case cases[] = {
        {"weak", 0, false, 5, 9},
        {"moderate", 1, false, 7, 11},
        {"strong, with the bit of value 4", 2 | 4, false, 9, 13},
        {"weak, but taking over", 0, true, 9, 13},
    };
    // One seed for each value of the draw rnd(0, 4).
    std::uint32_t seeds[5] = {};
    // Tries seeds upward from 1 until each of the five draw values has one. Starting at 1 lets 0
    // mean "no seed yet" in the table, and the draw works on a copy in state so that the loop
    // counter is not disturbed.
    for (std::uint32_t seed = 1, found = 0; found < 5; ++seed) {
        std::uint32_t state = seed;
        const int value = rndFrom(state, 0, 4);
        if (seeds[value] == 0) {
            seeds[value] = seed;
            ++found;
        }
    }
    for (const Case& c : cases) {
        std::set<int> radii;
        for (std::uint32_t seed : seeds) {
            SmallGame game;
            GorrinIntelligence = c.intelligence;
            // For a takeover nobody is the computer's side, so the takeover flag alone lets the
            // run start; otherwise blue is the computer's own side and the flag stays down.
            computerSides = c.takeover ? 2 : 0;
            computerTakeover = c.takeover ? 1 : 0;
            PoLogCapture log("computer_player_test");
            // Seeded after the set-up and right before the run, so that the radius comes from the
            // draw the seed was chosen for. Anything that draws in between would shift the radii
            // and break the expected ends.
            rndState = seed;
            runComputerPlayer(true, 0);
            // The radius of the first move; follow-up moves draw their own.
            for (const std::string& line : log.lines()) {
                if (line.rfind("PO default search radius:", 0) == 0) {
                    // The prefix is 25 characters long, so the rest of the line begins with the
                    // number; stoi skips leading blanks.
                    radii.insert(std::stoi(line.substr(25)));
                    break;
                }
            }
        }
        // Lowest, highest and count together pin down the whole range: five different whole
        // numbers from 5 to 9 can only be 5, 6, 7, 8 and 9, so no draw value is lost or doubled.
        EXPECT_EQ(*radii.begin(), c.low) << c.what;
        EXPECT_EQ(*radii.rbegin(), c.high) << c.what;
        EXPECT_EQ(radii.size(), 5u) << c.what;
    }
}

TEST(ComputerPlayer, ATakeoverPlaysOneMoveKeepsItsOrdersAndNeverHandsOver)
{
    SmallGame game;
    computerSides = 2;
    computerTakeover = 1;
    headlessHost().mapScreenUp = true;
    // An order on a hex that still holds the enemy, held by a unit of no formation (the
    // planning leaves it alone: only the exit could take the order away).
    CUnitType* holder = game.builder.addUnit(0, 2, 2);
    // Red stands at (14, 4), so the dropping of stale strikes has no reason to touch this order.
    // If it is gone after the run, the exit cleared it, which is right for an interrupted run but
    // not for a finished takeover.
    givePendingOrder(holder, 14, 4);

    EXPECT_TRUE(runComputerPlayer(true, -1));
    EXPECT_EQ(currentSide, 0);
    EXPECT_EQ(computerTakeover, 0);
    EXPECT_EQ(computerMoveActive, 0);
    EXPECT_TRUE(hasAttackOrder(holder)) << "the takeover's orders were cleared on exit";
    for (const HeadlessHost::LogEntry& entry : headlessHost().log)
        EXPECT_NE(entry.line, "SwitchSides");
    // The hint goes up first and the line is emptied last; the planning shows the formations
    // it plans in between.
    const auto& hints = headlessHost().statusLines[0];
    // With at least two entries the first and last are different ones, so the hint and the emptied
    // line are checked separately. The entries between them are left open because the planning
    // writes there too.
    ASSERT_GE(hints.size(), 2u);
    EXPECT_EQ(hints.front(), "Click anywhere in the game window to interrupt the computer player.");
    EXPECT_EQ(hints.back(), "");
    const std::string& force = headlessHost().statusLines[1][0];
    EXPECT_NE(force.find(" Blue are moving under computer control."), std::string::npos) << force;
}

// The turn gauge beside the map sweeps while the computer plans: started with the run, a step
// for each formation planned, the turn's time shown when the run ends.
TEST(ComputerPlayer, TheRunSweepsTheTurnGauge)
{
    SmallGame game;
    computerSides = 2;
    computerTakeover = 1;
    std::vector<int> modes;
    // The hook records each gauge call in order: 0 when the run starts, a single 1 because one
    // formation is planned here, and 5 when the run ends. A further planned formation would add
    // another 1.
    coreHooks().animateTurnGauge = [&modes](int mode) { modes.push_back(mode); };
    runComputerPlayer(true, -1);
    // The hook holds a reference to the local vector, so it has to be removed before the test
    // returns; a later run would otherwise write into a vector that no longer exists.
    coreHooks().animateTurnGauge = nullptr;
    EXPECT_EQ(modes, (std::vector<int>{0, 1, 5}));
}

TEST(ComputerPlayer, AComputerSideMovesAndHandsTheTurnOn)
{
    SmallGame game;
    // Blue is the computer's own side here, not taken over, and that is why the turn passes to red
    // at the end. The takeover test above runs the same call and stays on side 0.
    computerSides = 0;
    PoLogCapture log("computer_player_test");
    EXPECT_TRUE(runComputerPlayer(true, -1));
    EXPECT_EQ(currentSide, 1);
    EXPECT_EQ(computerMoveActive, 0);
    const auto lines = log.lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "Open PO log.");
    EXPECT_EQ(lines.back(), "Close PO log.");
    EXPECT_EQ(lines[lines.size() - 2], "End PO move.");
    // Searching with rfind from position 0 tests only the beginning of the line, so whatever
    // follows the colon may vary. The index ties the test to the log header: a line added or
    // removed before the turn line moves it.
    EXPECT_EQ(lines[5].rfind("Begin PO turn 1 first move: ", 0), 0u) << lines[5];
    // Blue handed over to a human red: the next call is refused.
    EXPECT_FALSE(runComputerPlayer(true, -1));
}

// After the side's move the air staff plans its missions, and only under Advanced Rules; its
// plan starts by logging the air balance it weighs.
TEST(ComputerPlayer, AirMissionsArePlannedOnlyUnderAdvancedRules)
{
    for (int rulesOff : {0, 1}) {
        SmallGame game;
        computerSides = 0;
        advancedRulesOff = rulesOff;
        PoLogCapture log("computer_player_air");
        unitPoLogOn = true;
        EXPECT_TRUE(runComputerPlayer(true, -1));
        const auto lines = log.lines();
        const bool planned = std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
            return line.find("PO air biases") != std::string::npos;
        });
        EXPECT_EQ(planned, rulesOff == 0) << "advanced rules off: " << rulesOff;
    }
    // The last pass leaves the rules switched off and SmallGame does not restore them, so without
    // this the tests that follow would run without Advanced Rules.
    advancedRulesOff = 0;
}

TEST(ComputerPlayer, AnAutomatedOneRoundRunStopsOnceTheFollowUpMovesEnd)
{
    struct Case {
        const char* what;
        int target;
        char playMode;
        bool takeover;
        int expected;
    };
    // Only the first row reaches kRunStopReached. Each of the others changes one condition, namely
    // play by e-mail, a takeover, or a one-game target, and must leave the target exactly as it
    // was set.
    const Case cases[] = {
        {"one round", kRunOneRound, 'n', false, kRunStopReached},
        {"one round, play by e-mail", kRunOneRound, 'y', false, kRunOneRound},
        {"one round, a takeover", kRunOneRound, 'n', true, kRunOneRound},
        {"one game", kRunOneGame, 'n', false, kRunOneGame},
    };
    for (const Case& c : cases) {
        SmallGame game;
        computerSides = c.takeover ? 1 : 0;
        computerTakeover = c.takeover ? 1 : 0;
        playMode = c.playMode;
        turnState.automatedRunTarget = c.target;
        runComputerPlayer(true, -1);
        EXPECT_EQ(turnState.automatedRunTarget, c.expected) << c.what;
        // Both settings outlive the game object, so they are put back after each row; a target
        // left standing would carry over into later runs.
        turnState.automatedRunTarget = kRunNone;
        playMode = 'n';
    }
}

TEST(ComputerPlayer, OnlyTheWholeSideDisembarksAtTheStartOfItsTurn)
{
    struct Case {
        const char* what;
        bool firstMove;
        int formation;
        bool disembarks;
    };
    // Disembarking needs both conditions, the first move and formation -1 for the whole side. The
    // second and third rows each drop one of them, and the rider must then still be on the train.
    const Case cases[] = {
        {"first move, all formations", true, -1, true},
        {"first move, one formation", true, 0, false},
        {"follow-up move", false, -1, false},
    };
    for (const Case& c : cases) {
        SmallGame game;
        computerSides = 2;
        computerTakeover = 1;
        // A unit of no formation: the formation planning never takes it off the train.
        CUnitType* rider = game.builder.addUnit(0, 2, 2);
        setUnitStatus(rider, kStatusOnTrain);
        runComputerPlayer(c.firstMove, c.formation);
        EXPECT_EQ(unitStatus(rider) != kStatusOnTrain, c.disembarks) << c.what;
    }
}

TEST(ComputerPlayer, DisembarkingKeepsUnitsMeantToStayAboard)
{
    SmallGame game;
    setUnitStatus(game.blue[0], kStatusOnTrain);
    // The two riders differ only in this bit of value 4, so it alone decides who stays aboard. The
    // step is called directly rather than through a run, which keeps the planning from changing
    // either status.
    game.blue[0]->characteristics |= 0x4;
    setUnitStatus(game.blue[1], kStatusOnTrain);
    disembarkForFirstMove();
    EXPECT_EQ(unitStatus(game.blue[0]), kStatusOnTrain);
    EXPECT_NE(unitStatus(game.blue[1]), kStatusOnTrain);
}

TEST(ComputerPlayer, StaleStrikesAreDroppedAndLiveOnesKept)
{
    SmallGame game;
    PoLogCapture log("computer_player_test");
    // The log has to be open before the strikes are cancelled, since the count below is read from
    // its lines.
    openPoLog();
    givePendingOrder(game.blue[0], 8, 15);            // empty hex
    givePendingOrder(game.blue[1], 14, 4);            // red still there
    CUnitType* third = game.builder.addUnit(0, 2, 2);
    givePendingOrder(third, 5, 8);                    // now our own hex
    // Checks the set-up first: if these were not pending orders to begin with, the later check
    // that blue[0] has none would pass without the cancelling having done anything.
    ASSERT_TRUE(hasPendingAttackOrder(game.blue[0]));
    ASSERT_TRUE(hasPendingAttackOrder(game.blue[1]));
    cancelStaleAirStrikes();
    closePoLog();
    EXPECT_FALSE(hasAttackOrder(game.blue[0]));
    EXPECT_TRUE(hasAttackOrder(game.blue[1]));
    EXPECT_FALSE(hasAttackOrder(third));
    int cancelled = 0;
    for (const std::string& line : log.lines())
        cancelled += line.find("cancels air strike.") != std::string::npos ? 1 : 0;
    // Two lines are expected, one for the order on the empty hex (8, 15) and one for the order on
    // blue's own hex (5, 8). The order on (14, 4) is kept and logs no cancellation.
    EXPECT_EQ(cancelled, 2);
}

TEST(ComputerPlayer, BridgesAreBlownOnlyWithAnEnemyOnLandWithinFourHexes)
{
    struct Case {
        const char* what;
        int enemyColumn;
        bool enemyOnWater;
        bool blown;
    };
    // The bridge is at column 4 and the enemies stand in the same row, so the distance is the
    // column difference: 8 - 4 = 4 still counts, 9 - 4 = 5 does not. The enemy at 6 is near
    // enough, but the water rules it out.
    const Case cases[] = {
        {"enemy four hexes away", 8, false, true},
        {"enemy five hexes away", 9, false, false},
        {"enemy two hexes away on water", 6, true, false},
    };
    for (const Case& c : cases) {
        ScenarioBuilder builder;
        builder.equipScenario();
        builder.feature(4, 10, kFeatureRoad).feature(4, 10, kFeatureRiver);
        CUnitType* sapper = builder.addUnit(0, 4, 10);
        sapper->movementLeft = 10;
        if (c.enemyOnWater)
            builder.feature(c.enemyColumn, 10, kFeatureDeepWater);
        builder.addUnit(1, c.enemyColumn, 10);
        // Road and river together make the bridge. bridgeState(0) must hold before the call, or a
        // blown result afterwards would say nothing about the demolition.
        ASSERT_TRUE(makeHexRef(4, 10).bridgeState(0)) << c.what;
        poDestroyBridges();
        EXPECT_EQ(makeHexRef(4, 10).bridgeState(1), c.blown) << c.what;
    }
}

TEST(ComputerPlayer, ExecuteMovesAndMoveOneFormationTakeOverAHumanSideOnce)
{
    enum Command { kExecute, kOneFormation };
    struct Case {
        const char* what;
        Command command;
        int formation;
        int computerSides;
        bool running;
        bool moves;
    };
    const Case cases[] = {
        {"execute moves for a human side", kExecute, -1, 1, false, true},
        {"one formation of a human side", kOneFormation, 0, 1, false, true},
        {"no formation", kOneFormation, -1, 1, false, false},
        {"a formation index out of range", kOneFormation, 2000, 1, false, false},
        {"the computer's own side", kExecute, -1, 0, false, false},
        {"while the computer moves", kExecute, -1, 1, true, false},
    };
    for (const Case& c : cases) {
        SmallGame game;
        PoLogCapture log("computer_player_test");
        computerSides = c.computerSides;
        // In the last row the test itself raises the flag. The refused command must leave it up,
        // because clearing it would end a run that the command did not start.
        computerMoveActive = c.running ? 1 : 0;
        if (c.command == kExecute)
            executeMovesCommand();
        else
            moveOneFormationCommand(c.formation);
        // The closing log line serves as proof that a move was really played; a refused command
        // does not reach it.
        EXPECT_EQ(log.has("End PO move."), c.moves) << c.what;
        EXPECT_EQ(currentSide, 0) << c.what;
        EXPECT_EQ(computerTakeover, 0) << c.what;
        EXPECT_EQ(computerMoveActive, c.running ? 1 : 0) << c.what;
        // Only Execute Moves uses up its mark, and only when it really moved. Moving one formation
        // plays a move as well but leaves the mark at 0, and so does a refused Execute Moves.
        EXPECT_EQ(executeMovesUsed != 0, c.moves && c.command == kExecute) << c.what;
    }
}

// Interrupts the run inside its first move, once its log is open (every log line asks the
// time), as a click handled by a planning step's poll would.
class ClickDuringMove : public HeadlessHost {
public:
    int answer = 4;
    bool clicked = false;
    int calls = 0;
    std::uint64_t tickCount() override
    {
        // The order of the tests matters. Once clicked is set nothing more is counted, and calls
        // rises only while the computer plays, so the click comes at the third time request of the
        // run and not during set-up.
        if (!clicked && isComputerPlaying(true) && ++calls == 3) {
            // Set before the poll because stopping the run writes log lines, and each of those
            // asks for the time and enters this method again. With the flag still down, the nested
            // calls would go on counting.
            clicked = true;
            runInputs = {RunInput::LeftClick};
            scriptedPrompts().answers = {answer};
            stopped = pollComputerInterrupt();
        }
        return 0;
    }
    bool stopped = false;
};

TEST(ComputerInterrupt, NeitherForceDuringARunEndsItAfterTheMoveWithoutAHandOver)
{
    SmallGame game;
    PoLogCapture log("computer_interrupt_test");
    computerSides = 0;
    CUnitType* holder = game.builder.addUnit(0, 2, 2);
    givePendingOrder(holder, 14, 4);
    ClickDuringMove host;
    // The run reads its input and time from this host, so it must be in place before the call. It
    // is a local object and is taken out again right after the run, before it goes out of scope.
    setGameHost(&host);
    const bool result = runComputerPlayer(true, -1);
    setGameHost(nullptr);
    EXPECT_TRUE(host.stopped);
    // An interrupted run still answers true, as the move itself was begun and carried to its end;
    // the stop shows in the side not changing and in the cleared orders.
    EXPECT_TRUE(result);
    EXPECT_EQ(computerSides, 2);
    EXPECT_EQ(currentSide, 0) << "the stopped run handed the phase over";
    EXPECT_FALSE(isComputerPlaying(true));
    EXPECT_FALSE(hasAttackOrder(holder));
    for (const HeadlessHost::LogEntry& entry : host.log)
        EXPECT_NE(entry.line, "SwitchSides");
    EXPECT_TRUE(log.has("Computer player stopped by external event."));
    EXPECT_TRUE(log.has("PO assaults have been cleared for external exit."));
}

TEST(ComputerInterrupt, TheModelAndTheDriverShareTheRunFlags)
{
    SmallGame game;
    // Level 0 gives no advantage by itself, so the change to true below can come only from the
    // takeover flag.
    GorrinIntelligence = 0;
    EXPECT_FALSE(isPoAdvantageHigh());
    computerTakeover = 1;  // the driver's name
    EXPECT_TRUE(isPoAdvantageHigh());
    EXPECT_TRUE(isComputerPlaying(true));
    computerTakeover = 0;
    computerMoveActive = 1;
    EXPECT_TRUE(isComputerPlayerRunning(false));  // the model's question
    // Clearing the flag under this name must also end the run for the driver, since both names
    // stand for one variable. Were they separate, computerMoveActive would still be 1 and the next
    // check would fail.
    computerPlayerRunning = 0;                     // the model's name
    EXPECT_FALSE(isComputerPlaying(false));
}

TEST(ComputerInterrupt, AClickStopsATakeoverOrOpensTheSidesDialog)
{
    // The values are the dialog's answers and differ from those of computerSides: answer 1 stores
    // 0, 3 stores 3 for both forces, and 4 stores 2 for nobody. kNone means that no answer is
    // prepared.
    enum Answer { kNone = 0, kForce1 = 1, kForce2 = 2, kBoth = 3, kNeither = 4 };
    struct Case {
        const char* what;
        bool takeover;
        RunInput input;
        int answer;
        bool stops;
        int computerSides;
        bool asked;
    };
    const Case cases[] = {
        {"a click during a takeover", true, RunInput::LeftClick, kNone, true, 2, false},
        {"neither force during a run", false, RunInput::LeftClick, kNeither, true, 2, true},
        {"the moving force during a run", false, RunInput::LeftClick, kForce1, false, 0, true},
        {"both forces during a run", false, RunInput::LeftClick, kBoth, false, 3, true},
        {"the window closes", false, RunInput::WindowClosed, kNone, true, 0, false},
        {"something else", false, RunInput::Handled, kNone, false, 0, false},
        {"nothing waiting", false, RunInput::None, kNone, false, 0, false},
    };
    for (const Case& c : cases) {
        SmallGame game;
        PoLogCapture log("computer_interrupt_test");
        openPoLog();
        computerSides = c.takeover ? 2 : 0;
        computerTakeover = c.takeover ? 1 : 0;
        computerMoveActive = 1;
        CUnitType* attacker = game.builder.addUnit(0, 13, 4);
        attacker->movementLeft = 10;
        // Red holds (14, 4) and the attacker stands beside it, so this is a live order. It shows
        // the outcome: it survives when the run goes on and is cleared when the run stops.
        setUnitAttackTarget(attacker, 14, 4, kStatusAttack);
        headlessHost().runInputs = {c.input};
        if (c.answer != kNone)
            scriptedPrompts().answers = {c.answer};

        EXPECT_EQ(pollComputerInterrupt(), c.stops) << c.what;
        closePoLog();
        EXPECT_EQ(computerSides, c.computerSides) << c.what;
        EXPECT_EQ(!scriptedPrompts().asked.empty(), c.asked) << c.what;
        EXPECT_EQ(isComputerPlaying(true), !c.stops) << c.what;
        EXPECT_EQ(hasAttackOrder(attacker), !c.stops) << c.what;
        EXPECT_EQ(log.has("PO assaults have been cleared for external exit."), c.stops) << c.what;
        EXPECT_EQ(log.has("Computer player stopped by external event."), c.stops) << c.what;
        // Choosing the moving force or both while a run is under way must only store the choice. A
        // second run started from the dialog would play blue's phase and hand the turn to side 1.
        EXPECT_EQ(currentSide, 0) << c.what << ": the dialog started a second run";
    }
}

TEST(ComputerInterrupt, TheDialogAsksWithTheForceNames)
{
    SmallGame game;
    scriptedPrompts().answers = {4};
    headlessHost().mapScreenUp = true;
    // Emptied first, so that the single entry expected below can only come from this dialog.
    headlessHost().unitPanelModes.clear();
    chooseComputerSides();
    // Lowered before the checks, because a failing ASSERT leaves the test at once and would
    // otherwise skip the reset on the shared host.
    headlessHost().mapScreenUp = false;
    EXPECT_EQ(headlessHost().unitPanelModes, std::vector<int>{4});  // the bars of the old player go
    ASSERT_EQ(scriptedPrompts().asked.size(), 1u);
    const ScriptedPrompts::Question& question = scriptedPrompts().asked[0];
    EXPECT_EQ(question.text, "Which force|should the|computer play?");
    ASSERT_EQ(question.buttons.size(), 4u);
    EXPECT_EQ(question.buttons[2], "Both forces");
    EXPECT_EQ(question.buttons[3], "Neither force");
    EXPECT_EQ(computerSides, 2);
    EXPECT_EQ(headlessHost().mouseReleaseWaits, 1);
}

TEST(ComputerInterrupt, ChoosingTheSideToMoveStartsTheComputer)
{
    SmallGame game;
    // No run is active this time, so giving the side to move to the computer starts one at once.
    // The same answer during a run only stores the choice.
    scriptedPrompts().answers = {1};  // force 1, the side to move
    chooseComputerSides();
    EXPECT_EQ(computerSides, 0);
    // Blue played its phase and handed over to the human red.
    EXPECT_EQ(currentSide, 1);
    EXPECT_FALSE(isComputerPlaying(true));
}

TEST(ComputerInterrupt, GameChangingCommandsWaitForTheComputer)
{
    struct Case {
        int command;
        bool refusedDuringRun;
    };
    const Case cases[] = {
        {command_id::openSavedGame, true}, {command_id::openScenario, true}, {command_id::newScenario, true},
        {command_id::saveAs, true},        {command_id::endTurn, true},      {command_id::undo, true},
        {command_id::executeMoves, true},  {command_id::closeGame, true},    {command_id::goToEditor, true},
        {command_id::about, false},        {command_id::helpTopics, false},  {command_id::computerPlayer, false},
        {command_id::exitGame, false},
    };
    // One game serves all rows, so its destructor does not reset the flags between them; each row
    // sets both flags itself.
    SmallGame game;
    for (const Case& c : cases) {
        computerMoveActive = 0;
        computerTakeover = 0;
        EXPECT_FALSE(commandRefusedDuringComputerRun(c.command)) << c.command;
        computerMoveActive = 1;
        EXPECT_EQ(commandRefusedDuringComputerRun(c.command), c.refusedDuringRun) << c.command;
        // Lowered again so that the takeover flag is tested on its own. Either flag alone must be
        // enough to refuse a command, and with both down none of the listed commands is refused.
        computerMoveActive = 0;
        computerTakeover = 1;
        EXPECT_EQ(commandRefusedDuringComputerRun(c.command), c.refusedDuringRun) << c.command;
    }
}

}  // namespace
