// Tests of the turn and side sequence: ending a phase, hand-overs, play by e-mail, initiative, the
// final turn, automated runs, map pictures, the turn-start orders and the end of the game.
#include "engine/turn_sequence.h"

#include "model/movement_allowance.h"

#include "model/core_hooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <functional>
#include <string>
#include <vector>

#include "engine/side_start.h"
#include "engine/side_start_maintenance.h"
#include "engine/turn_state.h"
#include "files/scenario_file.h"
#include "base/game_host.h"
#include "model/advanced_rules.h"
#include "model/hex_map.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "base/text_helpers.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"
#include "support/two_forces.h"

namespace {

using namespace zarvonne::test;

// Searching backwards from position 0 can match only at the start of a line, so this is a prefix
// test. Callers can thus leave out the date that ends a state line.
bool logHas(const std::string& prefix)
{
    for (const HeadlessHost::LogEntry& entry : headlessHost().log)
        if (entry.line.rfind(prefix, 0) == 0)
            return true;
    return false;
}

// Once the game is over no question is asked, and ending the turn goes from side 0 to 1 and back.
// The turn number stays 0 even though both sides have had their end, which would advance it during
// play.
TEST(TurnSequence, AfterTheGameTheEndTurnCommandOnlyFlipsTheView)
{
    TwoForces game;
    scenarioVariables.scenarioIsOver = 1;
    EXPECT_TRUE(confirmEndTurn());
    EXPECT_TRUE(headlessHost().questions.empty());
    EXPECT_FALSE(switchSides(false));
    EXPECT_EQ(currentSide, 1);
    runEndTurnCommand();
    EXPECT_EQ(currentSide, 0);
    EXPECT_EQ(scenarioCalendar.currentTurn, 0);
}

// A refusal must hold on both ways in: the confirmation itself returns false, and the end-turn
// command, which meets the same answer, leaves side 0 in place.
TEST(TurnSequence, TheConfirmationAsksAndMayBeRefused)
{
    TwoForces game;
    headlessHost().answerYes = false;
    EXPECT_FALSE(confirmEndTurn());
    ASSERT_EQ(headlessHost().questions.size(), 1u);
    EXPECT_EQ(headlessHost().questions[0].title, "END YOUR TURN");
    EXPECT_EQ(headlessHost().questions[0].text, "Do you wish|to end your|turn?");
    runEndTurnCommand();
    EXPECT_EQ(currentSide, 0);
}

TEST(TurnSequence, AHandOverWithinTheTurnStartsTheOtherSide)
{
    TwoForces game;
    // The side that is ending is also the one that moved first, so the other side still has its
    // phase and the turn must not advance.
    firstSide = 0;
    EXPECT_FALSE(switchSides(false));
    EXPECT_EQ(currentSide, 1);
    EXPECT_EQ(turnState.previousSide, 0);
    // The selection must go along with the hand-over, so that the new side does not start with an
    // enemy unit selected.
    EXPECT_EQ(unitForce(selectedUnit), 1);
    EXPECT_EQ(scenarioCalendar.currentTurn, 0);
    const auto& notices = headlessHost().notices;
    ASSERT_FALSE(notices.empty());
    EXPECT_EQ(notices.back().title, "Begin Turn");
    // Turns are counted from 0 inside the game and shown from 1, so the notice says Turn 1 while
    // currentTurn is 0.
    EXPECT_EQ(notices.back().text.rfind("Red|Turn 1|", 0), 0u);
}

// After the player's planned moves were carried out, the end of the phase puts the side's idle
// ground units into reserve and forgets the planned moves; without them nothing changes.
TEST(TurnSequence, PlannedMovesPutIdleUnitsIntoReserveAtTheEndOfThePhase)
{
    for (const bool planned : {true, false}) {
        TwoForces game;
        firstSide = 0;
        // With an entrenchment rate the unit could dig in instead of taking the reserve status,
        // and the check below would not hold.
        scenarioVariables.entrenchmentRate = 0;
        game.blue[0]->status = kStatusMoving;
        executeMovesUsed = planned ? 1 : 0;
        EXPECT_FALSE(switchSides(false));
        EXPECT_EQ(unitStatus(game.blue[0]), planned ? kStatusTacticalReserve : kStatusMoving) << planned;
        // The mark must be clear after the hand-over in both cases, or the next phase would count
        // as one with planned moves.
        EXPECT_EQ(executeMovesUsed, 0) << planned;
    }
}

// In this mode a side's end only reports the side to the host. The current side stays where it was
// and the turn does not advance, even when the second force ends, because the game goes on from
// there at the other player's computer.
TEST(TurnSequence, PlayByEmailStopsAtTheHandOver)
{
    TwoForces game;
    playMode = 'y';
    firstSide = 0;
    EXPECT_FALSE(switchSides(false));
    EXPECT_EQ(currentSide, 0);
    ASSERT_EQ(headlessHost().pbemHandOvers.size(), 1u);
    EXPECT_EQ(headlessHost().pbemHandOvers[0], 0);
    // The second force's end is the end of the turn, continued by the other player.
    currentSide = 1;
    EXPECT_FALSE(switchSides(false));
    EXPECT_EQ(headlessHost().pbemHandOvers.back(), 1);
    EXPECT_EQ(scenarioCalendar.currentTurn, 0);
}

TEST(TurnSequence, TheFirstPlayerMovesFirstInEveryTurnInBothStepOrders)
{
    // Two whole turns: the header's first player, then the other side, then the next turn with
    // the first player again; the same in the classic and the new order of turn steps.
    struct Case {
        int newOrder;
        int firstPlayer;
    };
    const Case cases[] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "new order " << c.newOrder << ", first player " << c.firstPlayer);
        TwoForces game;
        gameOptions.option[kOptionNewTurnOrderRules] = c.newOrder;
        // Variable Initiative is switched off so that the header alone decides who moves first;
        // with it on, dice could choose the side from turn 1 on.
        gameOptions.option[kOptionVariableInitiative] = 0;
        scenarioFile.header.firstPlayer = c.firstPlayer;
        // The header's first player has to be set before this call, which chooses the first side
        // from it.
        startScenarioPlay();
        ASSERT_EQ(scenarioCalendar.currentTurn, 0);
        EXPECT_EQ(currentSide, c.firstPlayer);
        EXPECT_EQ(firstSide, c.firstPlayer);
        EXPECT_FALSE(switchSides(false));
        EXPECT_EQ(currentSide, 1 - c.firstPlayer);
        EXPECT_EQ(scenarioCalendar.currentTurn, 0) << "the second side moves in the same turn";
        // The first hand-over reached the other side, so this second one closes the turn:
        // currentTurn goes from 0 to 1 and the header's player is up again.
        EXPECT_FALSE(switchSides(false));
        EXPECT_EQ(scenarioCalendar.currentTurn, 1);
        EXPECT_EQ(currentSide, c.firstPlayer);
        EXPECT_EQ(firstSide, c.firstPlayer);
        EXPECT_EQ(scenarioVariables.scenarioIsOver, 0);
        if (c.newOrder != 0) {
            // The steps of the new order, as logged (without the date): each side ends before
            // the turn ends, and a turn starts, under the side that moved last, before its first
            // side is chosen and starts.
            const std::string first = c.firstPlayer == 0 ? "Blue" : "Red";
            const std::string second = c.firstPlayer == 0 ? "Red" : "Blue";
            // The first line names Blue whoever moves first, since no side has moved before turn
            // 1. The start of turn 2 names the second side, which has just ended, and only then
            // does the first side start.
            const std::vector<std::string> steps = {
                "SetState:TurnStart Blue|Turn 1|",          "SetState:SideStart " + first + "|Turn 1|",
                "SetState:SideEnd " + first + "|Turn 1|",   "SetState:SideStart " + second + "|Turn 1|",
                "SetState:SideEnd " + second + "|Turn 1|",  "SetState:TurnEnd " + second + "|Turn 1|",
                "SetState:TurnStart " + second + "|Turn 2|", "SetState:SideStart " + first + "|Turn 2|",
            };
            std::vector<std::string> logged;
            for (const HeadlessHost::LogEntry& entry : headlessHost().log)
                if (entry.line.rfind("SetState:", 0) == 0)
                    logged.push_back(entry.line.substr(0, entry.line.rfind('|') + 1));
            EXPECT_EQ(logged, steps);
        }
    }
    // The header is shared with the other tests, so the usual first player is put back after the
    // loop.
    scenarioFile.header.firstPlayer = 0;
}

// Side 1 ends while side 0 moved first, so this is the end of the turn. A run of one turn has then
// reached its stop, and a single autosave is written on the way into the new turn.
TEST(TurnSequence, TheEndOfTheTurnAdvancesAndStopsAnAutomatedRun)
{
    TwoForces game;
    firstSide = 0;
    currentSide = 1;
    turnState.automatedRunTarget = kRunOneTurn;
    EXPECT_FALSE(switchSides(false));
    EXPECT_EQ(scenarioCalendar.currentTurn, 1);
    EXPECT_EQ(turnState.automatedRunTarget, kRunStopReached);
    EXPECT_EQ(currentSide, 0);  // the first player of the header moves first
    EXPECT_EQ(scenarioVariables.scenarioIsOver, 0);
    EXPECT_EQ(headlessHost().savedGames, std::vector<std::string>{"auto"});
}

TEST(TurnSequence, EqualInitiativeLetsTheFirstForceMoveFirst)
{
    ScenarioBuilder builder;
    gameOptions.option[kOptionVariableInitiative] = 1;
    scenarioCalendar.currentTurn = 3;
    // The header names force 1, so getting force 0 below shows that the tied scores decided and
    // not the header.
    scenarioFile.header.firstPlayer = 1;
    chooseFirstSide(turnState);
    EXPECT_EQ(currentSide, 0);  // no units: both score 0
    EXPECT_EQ(firstSide, 0);
    builder.equipScenario();
    CUnitType* red = builder.addUnit(1, 3, 3);
    // A ground unit that can move gives force 1 a score above zero, while force 0 still has no
    // units and scores 0.
    red->fullMovement = 20;
    chooseFirstSide(turnState);
    EXPECT_EQ(currentSide, 1);
    // Without the option, or at turn 0, the header's first player moves first.
    scenarioCalendar.currentTurn = 0;
    scenarioFile.header.firstPlayer = 0;
    chooseFirstSide(turnState);
    EXPECT_EQ(currentSide, 0);
    EXPECT_EQ(turnState.previousSide, 1);
}

// Variable Initiative rolls only at one computer: a game by e-mail or online keeps the header's
// first player (and draws no dice), as does turn 0 or the rule off.
TEST(TurnSequence, VariableInitiativeRollsOnlyAtOneComputer)
{
    struct Case {
        char playMode;
        int turn;
        int option;
        bool rolled;
    };
    // Play modes n and x roll while y and w do not. The last two cases use x, a mode that does
    // roll, so that only turn 0 or the switched-off rule can be the cause of keeping the header's
    // player.
    const Case cases[] = {
        {'n', 3, 1, true},  {'x', 3, 1, true},  {'y', 3, 1, false},
        {'w', 3, 1, false}, {'x', 0, 1, false}, {'x', 3, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("play mode ") + c.playMode + ", turn " + std::to_string(c.turn) + ", rule " +
                     std::to_string(c.option));
        ScenarioBuilder builder;
        builder.equipScenario().seed(5);
        // Only the second force can move: it wins any roll.
        CUnitType* red = builder.addUnit(1, 3, 3);
        red->fullMovement = 20;
        // The header names the force that would lose any roll, so the side chosen tells by itself
        // whether there was one.
        scenarioFile.header.firstPlayer = 0;
        gameOptions.option[kOptionVariableInitiative] = c.option;
        scenarioCalendar.currentTurn = c.turn;
        playMode = c.playMode;
        chooseFirstSide(turnState);
        EXPECT_EQ(currentSide, c.rolled ? 1 : 0);
        EXPECT_EQ(firstSide, currentSide);
        // The seed was 5, so a changed state means that dice were drawn. A game that must not roll
        // may not use up random numbers either.
        EXPECT_EQ(rndState != 5u, c.rolled) << "dice drawn";
    }
}

// A force without units scores 0 and draws no dice, which the unchanged seed shows. Each later
// score includes a random draw, so those are checked against a range.
TEST(TurnSequence, InitiativeScores)
{
    ScenarioBuilder builder;
    builder.equipScenario().seed(7);
    EXPECT_EQ(initiativeScore(0), 0);
    EXPECT_EQ(rndState, 7u);
    CUnitType* plane = builder.addUnit(0, 3, 3, 40);
    ScenarioBuilder::giveSlots(plane, {{kEqPlane, 4}});
    CUnitType* ship = builder.addUnit(0, 4, 3, 73);
    ScenarioBuilder::giveSlots(ship, {{kEqShip, 1}});
    // The result must lie between 2 and 4, which is 1 plus a draw of 1 to 3. The plane and the
    // ship add no movement allowance to it.
    const int naval = initiativeScore(0);  // no ground unit, but a ship
    EXPECT_GE(naval, 2);
    EXPECT_LE(naval, 4);
    CUnitType* infantry = builder.addUnit(0, 5, 3);
    // The one ground unit's allowance divided by the road cost, plus a draw of 1 to 3.
    scenarioVariables.roadCost = 0;  // a damaged file: counts as 1
    const int allowance = computeUnitMovementAllowance(infantry);
    const int score = initiativeScore(0);
    // Both bounds are cut at 100 because the score itself is capped there: an allowance of 150
    // would make both bounds 100.
    EXPECT_GE(score, std::min(100, allowance + 1));
    EXPECT_LE(score, std::min(100, allowance + 3));
    scenarioVariables.roadCost = 10;  // the allowance is counted in road-cost units
    // The allowance has to be computed again, since it depends on the road cost just changed. With
    // an allowance of 60 and a cost of 10, the score would lie between 7 and 9.
    const int slowAllowance = computeUnitMovementAllowance(infantry);
    const int slower = initiativeScore(0);
    EXPECT_GE(slower, std::min(100, slowAllowance / 10 + 1));
    EXPECT_LE(slower, std::min(100, slowAllowance / 10 + 3));
}

// The game is at turn 6, one past its final turn 5. Without variability it ends whatever the draw
// is; with it, a draw of 50 or less moves the final turn to 6 and play goes on.
TEST(TurnSequence, TheFinalTurnDrawsEvenWithoutScenarioVariability)
{
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        for (int variability = 0; variability < 2; ++variability) {
            ScenarioBuilder builder;
            builder.seed(seed);
            gameOptions.option[kOptionScenarioVariability] = variability;
            scenarioCalendar.finalTurn = 5;
            scenarioCalendar.currentTurn = 6;
            // Drawing from a copy of the seed foretells the roll without touching the game's own
            // state. The two states must be equal afterwards, which shows that one draw was made
            // in both settings.
            std::uint32_t copy = seed;
            const int draw = rndFrom(copy, 1, 100);
            const bool over = draw > 50 || variability == 0;
            EXPECT_EQ(isFinalTurnReached(), over) << seed;
            EXPECT_EQ(rndState, copy) << seed;
            EXPECT_EQ(scenarioCalendar.finalTurn, over ? 5 : 6) << seed;
        }
    }
    ScenarioBuilder builder;
    builder.seed(3);
    scenarioCalendar.finalTurn = 5;
    // Being on the final turn is not yet being past it, so the answer is no and no dice are drawn.
    scenarioCalendar.currentTurn = 5;
    EXPECT_FALSE(isFinalTurnReached());
    // A game by e-mail does not end here even at turn 9 of 5. The seed checked last is still 3, so
    // neither of the two calls drew.
    playMode = 'y';
    scenarioCalendar.currentTurn = 9;
    EXPECT_FALSE(isFinalTurnReached());
    EXPECT_EQ(rndState, 3u);
}

// Force 1 has no unit, so the game ends when the turn starts. The message is posted once; a second
// one would announce the end twice.
TEST(TurnSequence, AForceWithoutUnitsEndsTheGameAtTurnStart)
{
    ScenarioBuilder builder;
    builder.equipScenario();
    builder.addUnit(0, 3, 3);
    scenarioCalendar.currentTurn = 2;
    checkGameEndAtTurnStart();
    EXPECT_EQ(scenarioVariables.scenarioIsOver, 1);
    EXPECT_EQ(pbemFlag, 0);
    ASSERT_EQ(headlessHost().postedMessages.size(), 1u);
    EXPECT_EQ(headlessHost().postedMessages[0], GameMessage::GameOver);
}

TEST(TurnSequence, MapPicturesForMovies)
{
    TwoForces game;
    optionMovies = true;
    optionAutoSaveLargeMovies = true;
    headlessHost().mapScreenUp = true;
    copyBoundedText(scenarioFile.header.name, sizeof scenarioFile.header.name, "Kursk v.2");
    copyBoundedText(scenarioFile.header.forceName1, sizeof scenarioFile.header.forceName1, "Blue");
    // The argument decides the number in the file name. With true the picture bears the current
    // turn, 000 at turn 0. With false it bears the following one, 005 at turn 4.
    saveTurnMapImages(true);
    scenarioCalendar.currentTurn = 4;
    saveTurnMapImages(false);
    // Each call writes an m and a u picture. The scenario name is cut at its space, so Kursk v.2
    // becomes Kursk.
    const std::vector<std::string> expected = {"Kursk.Bluem000.jpg", "Kursk.Blueu000.jpg", "Kursk.Bluem005.jpg",
                                               "Kursk.Blueu005.jpg"};
    EXPECT_EQ(headlessHost().mapPictures, expected);
    optionMovies = false;
    saveTurnMapImages(true);
    // The count stays at the four pictures written before, so switching movies off stops both
    // kinds.
    EXPECT_EQ(headlessHost().mapPictures.size(), 4u);
    // A name from a hostile file cannot lead the picture out of the Saves folder.
    optionMovies = true;
    headlessHost().mapPictures.clear();
    copyBoundedText(scenarioFile.header.name, sizeof scenarioFile.header.name, "../../etc/x");
    copyBoundedText(scenarioFile.header.forceName1, sizeof scenarioFile.header.forceName1, "C:\\a");
    saveTurnMapImages(true);
    ASSERT_EQ(headlessHost().mapPictures.size(), 2u);
    // Slashes, the colon and the backslash each become an underscore, so no folder or drive is
    // left in the name, while the dots stay. The m picture of turn 4 then ends in m004.
    EXPECT_EQ(headlessHost().mapPictures[0], ".._.._etc_x.C__am004.jpg");
}

// The opening turn of the classic order differs from the new one in two visible ways: it writes no
// autosave and logs no state lines.
TEST(TurnStartSequence, TheClassicFirstTurnWritesMapPicturesAndNoAutosave)
{
    TwoForces game;
    gameOptions.option[kOptionNewTurnOrderRules] = 0;
    optionMovies = true;
    optionAutoSaveLargeMovies = true;
    // The marks are set beforehand so that the start of play has something to clear; on a fresh
    // unit the check below would prove nothing.
    game.blue[0]->characteristics = kCharArrivalMarks | 0x4;
    startScenarioPlay();
    EXPECT_TRUE(headlessHost().savedGames.empty());
    EXPECT_EQ(headlessHost().mapPictures.size(), 1u);
    EXPECT_EQ(game.blue[0]->characteristics & (kCharArrivalMarks | 0x4), 0u);
    EXPECT_EQ(game.blue[0]->movementLeft, computeUnitMovementAllowance(game.blue[0]));
    EXPECT_FALSE(logHas("SetState:"));
    EXPECT_EQ(currentSide, 0);
}

// Turn 0 is the opening turn, on which units keep the readiness the scenario gave them. From turn
// 1 on it must rise above the 40 set here.
TEST(TurnStartSequence, ReadinessRecoversFromTheSecondTurnOnInBothStepOrders)
{
    struct Case {
        int newOrder;
        int turn;
        bool recovers;
    };
    const Case cases[] = {{0, 0, false}, {0, 1, true}, {1, 0, false}, {1, 1, true}};
    for (const Case& c : cases) {
        TwoForces game;
        gameOptions.option[kOptionNewTurnOrderRules] = c.newOrder;
        scenarioCalendar.currentTurn = c.turn;
        scenarioCalendar.turnLength = 4;  // week-long turns: readiness comes back by whole points
        for (CUnitType* unit : {game.blue[0], game.red[0]}) {
            unit->readiness = 40;
            unit->supply = 100;
        }
        runTurnStartSequence(turnState);
        // The turn length is shared state and goes back to 0 before the next case.
        scenarioCalendar.turnLength = 0;
        // In the new order only the side that starts has had its side start.
        EXPECT_EQ(game.blue[0]->readiness > 40, c.recovers) << "new order " << c.newOrder << ", turn " << c.turn;
        // The classic order processes both forces at the start of the turn, so only there is the
        // red unit expected to have recovered already.
        if (c.newOrder == 0) {
            EXPECT_EQ(game.red[0]->readiness > 40, c.recovers) << "turn " << c.turn;
        }
    }
}

// The hook notes the blue unit's readiness when it is first called. Seeing 40 there and more than
// 40 afterwards proves that the call came before the processing, and that the processing did
// change the unit.
TEST(TurnStartSequence, EverySideStartTellsTheWindowFirstInBothStepOrders)
{
    for (const int newOrder : {0, 1}) {
        TwoForces game;
        gameOptions.option[kOptionNewTurnOrderRules] = newOrder;
        int starts = 0;
        // The value -1 stands for a hook that was not called, so a missing call cannot be taken
        // for a reading of 40.
        int unitsReadyAtFirstCall = -1;
        coreHooks().sideTurnStarting = [&] {
            // Only the first call records the readiness. Later ones are merely counted, as they
            // may come after the unit has recovered.
            if (starts++ == 0)
                unitsReadyAtFirstCall = game.blue[0]->readiness;
        };
        game.blue[0]->readiness = 40;
        game.blue[0]->supply = 100;  // readiness recovers in the turn's processing
        scenarioCalendar.currentTurn = 1;
        scenarioCalendar.turnLength = 4;
        runTurnStartSequence(turnState);
        EXPECT_GT(game.blue[0]->readiness, 40);
        scenarioCalendar.turnLength = 0;
        // The hook refers to variables of this pass of the loop and must be removed before they go
        // out of scope.
        coreHooks().sideTurnStarting = nullptr;
        EXPECT_GE(starts, 1) << "new order " << newOrder;
        EXPECT_EQ(unitsReadyAtFirstCall, 40) << "before the turn's processing, new order " << newOrder;
    }
}

TEST(TurnStartSequence, TheNewTurnOrderLogsItsStates)
{
    TwoForces game;
    gameOptions.option[kOptionNewTurnOrderRules] = 1;
    startScenarioPlay();
    EXPECT_TRUE(logHas("SetState:TurnStart Blue|Turn 1|"));
    EXPECT_TRUE(logHas("SetState:SideStart Blue|Turn 1|"));
    EXPECT_EQ(headlessHost().savedGames, std::vector<std::string>{"auto"});
    // The log is emptied so that the lines checked next can only come from the hand-over.
    headlessHost().clear();
    game.red[0]->characteristics = 0x4;
    EXPECT_FALSE(switchSides(false));
    EXPECT_EQ(currentSide, 1);
    EXPECT_TRUE(logHas("SetState:SideEnd Blue|Turn 1|"));
    EXPECT_TRUE(logHas("SetState:SideStart Red|Turn 1|"));
    // Bit 0x4 was set on the red unit before its side started, so finding it clear shows that the
    // start of the side removed it.
    EXPECT_EQ(game.red[0]->characteristics & 0x4, 0u);  // the new side's action marks are cleared
    EXPECT_FALSE(switchSides(false));
    EXPECT_TRUE(logHas("SetState:TurnEnd Red|Turn 1|"));
    // The turn start is logged before the first side of the new turn is chosen.
    EXPECT_TRUE(logHas("SetState:TurnStart Red|Turn 2|"));
    EXPECT_EQ(scenarioCalendar.currentTurn, 1);
}

TEST(TurnStartSequence, InitialFacingsLookTowardTheNearestEnemyGround)
{
    TwoForces game;
    setInitialFacings();
    // The mask 0x7E000 covers the six bits 13 to 18. Exactly one may be set: none would mean that
    // no facing was chosen, and two would contradict each other.
    for (CUnitType* unit : {game.blue[0], game.blue[1], game.red[0], game.red[1]})
        EXPECT_EQ(std::popcount(unit->characteristics & 0x7E000u), 1) << unitName(unit);
}

// Losing a unit takes it out of the hex's stack while that stack is being gone through. Three
// doomed units in a row show whether the walk loses its place and skips one, and the amphibious
// unit shows that a unit able to stay is kept.
TEST(Thaw, EveryUnitThatCannotStayIsLostEvenWhenTheStackChangesUnderTheWalk)
{
    ScenarioBuilder builder;
    builder.equipScenario();
    gameOptions.option[kOptionEnvironment] = 1;
    zoneWeather[0].temperature = 5;  // long past freezing
    builder.feature(6, 6, kFeatureShallowWater);
    CUnitType* units[3];
    for (CUnitType*& unit : units)
        unit = builder.addUnit(0, 6, 6, 10, 5);
    CUnitType* amphibious = builder.addUnit(0, 6, 6, 58, 5);
    thawShallowWater();
    for (CUnitType* unit : units) {
        EXPECT_EQ(unitStatus(unit), kStatusEliminated);
        EXPECT_EQ(unit->slots[0].number, 0);
        EXPECT_FALSE(isUnitOnMap(unit));
    }
    // The three units had 5 rifles each, and all 15 must come back to the force's replacement
    // pool.
    EXPECT_EQ(replacementPools[0][kEqRifle].inventory, 15);
    // The chain must be left whole, with the one survivor at its head.
    EXPECT_EQ(hexUnitHead[hexIndex(6, 6)], getUnitIndex(amphibious));
    EXPECT_EQ(unitStatus(amphibious), kStatusDefending);
}

}  // namespace

namespace {

TEST(TurnStartSequence, OnlyAtTurnZeroDoesTheSecondForceLookAtTheMapAtTurnStart)
{
    for (int turn : {0, 1}) {
        TwoForces game;
        gameOptions.option[kOptionNewTurnOrderRules] = 1;
        gameOptions.option[kOptionFogOfWar] = 1;
        scenarioCalendar.currentTurn = turn;
        EXPECT_EQ(turnStart(turnState), 3);
        EXPECT_EQ(currentSide, 0);
        // The mask 0x0A picks the second force's marks on the hex (14, 4). Side 0 is the one that
        // starts in both cases, so at turn 0 these marks come from the extra look the second force
        // gets.
        const std::uint8_t redMarks = terrainGrid[hexIndex(14, 4)].sideMarks & 0x0A;
        EXPECT_EQ(redMarks, turn == 0 ? 0x0A : 0) << turn;
    }
}

}  // namespace

namespace {

// Records each preset dialog with the Variable Initiative word at the moment it opened; a first
// player's dialog may override presets the way its check boxes do.
class PresetWatchingHost : public HeadlessHost {
public:
    struct Shown {
        GameDialog dialog;
        // This is a copy taken when the dialog opens. It tells whether the presets had been
        // applied by then, which the final value of the option cannot show.
        int initiativeWord;
    };
    std::vector<Shown> shown;
    std::function<void()> firstPlayerChoices;

    int showGameDialog(GameDialog dialog, int argument) override
    {
        if (dialog == GameDialog::RulePresetsFirstPlayer || dialog == GameDialog::RulePresetsSecondPlayer) {
            shown.push_back({dialog, gameOptions.option[kOptionVariableInitiative]});
            // The word is recorded before the choices run, so an override made in the dialog does
            // not alter the record. The test for an empty function is needed because calling one
            // throws an exception.
            if (dialog == GameDialog::RulePresetsFirstPlayer && firstPlayerChoices)
                firstPlayerChoices();
        }
        // The dialog still goes to the base host, so the watching changes nothing in the answer
        // the game receives.
        return HeadlessHost::showGameDialog(dialog, argument);
    }
};

// An override reverses a preset: on becomes 0 and off becomes 1, while a do-not-care rule keeps
// its word. On turn 0 the first player sees the dialog before the presets are applied and the
// second player after it, and the second sees one only if something was overridden.
TEST(SideStartRulePresets, WhenTheyAreShownAndApplied)
{
    using D = GameDialog;
    struct Case {
        const char* name;
        int turn;
        int side;
        int preset;           // of Variable Initiative (rule 14)
        bool firstOverrides;  // the first player's dialog overrides it
        int presetOverride;   // an override already made (the first player's, on turn 0)
        int computer;
        bool over;
        int state;
        std::vector<D> dialogs;
        // There is one word for each dialog in the list above, in the same order; both are empty
        // when nothing is shown.
        std::vector<int> wordWhenShown;
        int wordAfter;
    };
    const Case cases[] = {
        {"first player, turn 0: the dialog before the presets", 0, 0, kPresetOn, false, 0, 2, false, kStatePlay,
         {D::RulePresetsFirstPlayer}, {0}, 1},
        {"first player overrides", 0, 0, kPresetOn, true, 0, 2, false, kStatePlay, {D::RulePresetsFirstPlayer}, {0},
         0},
        {"second player, turn 0, overridden: the presets before the dialog", 0, 1, kPresetOff, false, 1, 2, false,
         kStatePlay, {D::RulePresetsSecondPlayer}, {1}, 1},
        {"second player, turn 0, nothing overridden", 0, 1, kPresetOn, false, 0, 2, false, kStatePlay, {}, {}, 1},
        {"an override of a do-not-care rule still tells the second player", 0, 1, kPresetDoNotCare, false, 1, 2,
         false, kStatePlay, {D::RulePresetsSecondPlayer}, {0}, 0},
        {"later turns apply without a dialog", 3, 0, kPresetOn, false, 0, 2, false, kStatePlay, {}, {}, 1},
        {"later turns keep the override", 3, 1, kPresetOff, false, 1, 2, false, kStatePlay, {}, {}, 1},
        {"every preset do not care", 0, 0, kPresetDoNotCare, false, 0, 2, false, kStatePlay, {}, {}, 0},
        {"the computer plays both forces", 0, 0, kPresetOn, false, 0, 3, false, kStatePlay, {}, {}, 0},
        {"the game is over", 0, 0, kPresetOn, false, 0, 2, true, kStatePlay, {}, {}, 0},
        {"move planning is play", 0, 0, kPresetOn, false, 0, 2, false, kStateMovePlanning,
         {D::RulePresetsFirstPlayer}, {0}, 1},
        {"not in play", 0, 0, kPresetOn, false, 0, 2, false, kStateDeploymentEditor, {}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TwoForces game;
        PresetWatchingHost host;
        setGameHost(&host);
        // The word starts at 0, so a 1 seen in a dialog or at the end can only have come from the
        // presets.
        gameOptions.option[kOptionVariableInitiative] = 0;
        designerRulePresets.preset[14] = c.preset;
        designerRulePresets.override_[14] = static_cast<std::uint8_t>(c.presetOverride);
        // The override is made from inside the dialog, as a player would do it, so the presets
        // must be read after the dialog has closed.
        if (c.firstOverrides)
            host.firstPlayerChoices = [] { designerRulePresets.override_[14] = 1; };
        scenarioCalendar.currentTurn = c.turn;
        firstSide = 0;
        currentSide = c.side;
        computerSides = c.computer;
        scenarioVariables.scenarioIsOver = c.over ? 1 : 0;
        programState = c.state;
        showNewSideDisplay();
        // The host is a local object, so the game must let go of it before this pass of the loop
        // ends. Its records are read directly afterwards.
        setGameHost(nullptr);
        std::vector<D> dialogs;
        std::vector<int> words;
        for (const PresetWatchingHost::Shown& s : host.shown) {
            dialogs.push_back(s.dialog);
            words.push_back(s.initiativeWord);
        }
        EXPECT_EQ(dialogs, c.dialogs);
        EXPECT_EQ(words, c.wordWhenShown);
        EXPECT_EQ(gameOptions.option[kOptionVariableInitiative], c.wordAfter);
        programState = kStatePlay;
    }
    // The presets and overrides are shared by the whole program and would otherwise carry over
    // into later tests.
    clearDesignerRulePresets();
}

}  // namespace
