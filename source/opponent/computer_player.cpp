// The computer player's driver: the refusals at entry, the steps of one move, the hand-over of
// each move to the turn engine and the follow-up moves while the side's phase goes on.
#include "opponent/computer_player.h"

#include <string>

#include "combat/battle_table.h"
#include "engine/opponent_hooks.h"
#include "engine/turn_sequence.h"
#include "engine/turn_state.h"
#include "model/core_hooks.h"
#include "base/game_host.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "model/unit_helpers.h"
#include "model/unit_record.h"
#include "model/unit_table.h"
#include "model/unit_texts.h"
#include "opponent/air_missions.h"
#include "opponent/area_security.h"
#include "opponent/computer_interrupt.h"
#include "opponent/computer_moves.h"
#include "opponent/formation_planning.h"
#include "opponent/general_orders.h"
#include "opponent/opponent_state.h"
#include "opponent/po_log.h"
#include "opponent/side_steps.h"
#include "opponent/unit_queue.h"
#include "text/game_text.h"

namespace {

// Set by the fire routines on a unit that fired; every move starts with it clear.
constexpr std::uint32_t kCharFiredMark = 1u << 30;

bool scenarioOver() { return scenarioVariables.scenarioIsOver != 0; }

bool computerOwnsSideToMove() { return computerSides == 3 || computerSides == currentSide; }

std::string forceDisplayName() { return prefixedName(forceName(currentSide)); }

void showRunStatus(bool running)
{
    GameHost& host = gameHost();
    if (!host.isMapScreenUp())
        return;
    if (!running) {
        host.showStatusLine(1, "");
        host.showStatusLine(2, "");
        return;
    }
    host.showStatusLine(1, CLICK_TO_INTERRUPT_COMPUTER_PLAYER_PROMPT);
    host.showStatusLine(2, forceDisplayName() + " " + ARE_MOVING_UNDER_COMPUTER_CONTROL);
}

// The entry of a run; false when the run is refused (nothing but the idle mark changes then).
bool enterRun(bool firstMove, int formation)
{
    poAfterIdlePhase = !firstMove && idleFirstPhase != 0;
    idleFirstPhase = 0;
    if (!isGameInPlay() || scenarioOver() || formation >= kFormationsPerForce)
        return false;
    if (!computerOwnsSideToMove() && computerTakeover == 0)
        return false;
    showRunStatus(true);
    poFirstMove = firstMove;
    computerMoveActive = 1;
    poSearchRadius = rnd(0, 4) + 5 + 2 * poIntelligenceLevel();
    hook::animateTurnGauge(0);
    return true;
}

void exitRun(bool takeoverEnded)
{
    // A finished takeover cleared the flags itself; its orders are the player's to carry out.
    if (takeoverEnded || computerMoveActive != 0 || computerTakeover != 0) {
        computerMoveActive = 0;
        computerTakeover = 0;
    } else {
        // The poll stopped the run: the side's half-planned attacks go.
        clearPoAssaultsForExit();
    }
    showRunStatus(false);
    hook::animateTurnGauge(5);
}

void clearFiredMarks()
{
    const int side = currentSide == 1 ? 1 : 0;
    for (int i = side * kUnitsPerForce; i < (side + 1) * kUnitsPerForce; ++i)
        unitAt(i)->characteristics &= ~kCharFiredMark;
}

void playOneMove(bool firstMove, int formation)
{
    const bool wholeSide = formation < 0;
    openPoLog();
    if (firstMove)
        poLogf(0, "Begin PO turn %d first move: %s", scenarioCalendar.currentTurn + 1, forceDisplayName().c_str());
    else
        poLogf(0, "Begin PO follow up move %d: %s", scenarioCalendar.currentTurn + 1, forceDisplayName().c_str());
    clearFiredMarks();
    if (firstMove && wholeSide)
        disembarkForFirstMove();
    setPoGeneralOrders();
    if (poGeneralOrders > kPoRetreat && wholeSide)
        poRepairBridges();
    buildPoFormationList(wholeSide ? -1 : formation);
    poMainPass();
    if (isPoAdvantageOn() && wholeSide && isComputerPlaying(true) && poGeneralOrders <= kPoRetreat)
        poDestroyBridges();
    if (!advancedRulesAreOff() && wholeSide)
        planPoAirMissions();
    cancelStaleAirStrikes();
    poLog(0, "End PO move.");
    closePoLog();
}

enum class AfterMove {
    Done,          // the run ends: an interruption, a hand-over or the end of the game
    TakeoverDone,  // the one move of a takeover was played
    FollowUp,      // the side's phase goes on: another run of the same side, as a follow-up move
};

AfterMove playAndHandOver(bool firstMove, int formation)
{
    playOneMove(firstMove, formation);
    if (computerTakeover != 0) {
        // A takeover plays exactly one move and never hands the phase over.
        computerMoveActive = 0;
        computerTakeover = 0;
        return AfterMove::TakeoverDone;
    }
    if (!isComputerPlaying(true))
        return AfterMove::Done;
    // The turn engine resolves the move's orders; true keeps the side to move.
    const bool sideGoesOn = switchSides(true);
    if (sideGoesOn && !scenarioOver() && isComputerPlaying(true))
        return AfterMove::FollowUp;
    return AfterMove::Done;
}

}  // namespace

bool isComputerPlaying(bool withTakeover)
{
    return computerMoveActive != 0 || (withTakeover && computerTakeover != 0);
}

// Follow-up moves are played here in a loop, one run after the other, rather than by runs nested
// inside the turn engine's hand-over: a computer-versus-computer game would otherwise deepen the
// stack with every phase. Each follow-up starts as its own run (idle mark, search radius draw),
// so moves, combat phases, hand-overs and draws come in the same order as nested runs gave them.
bool runComputerPlayer(bool firstMove, int formation)
{
    forgetPathSimilarities();
    bool first = firstMove;
    bool followedUp = false;
    for (;;) {
        if (!enterRun(first, formation))
            return followedUp && !scenarioOver();
        const AfterMove next = playAndHandOver(first, formation);
        exitRun(next == AfterMove::TakeoverDone);
        if (next != AfterMove::FollowUp)
            break;
        first = false;
        formation = -1;
        followedUp = true;
    }
    if (followedUp && playMode != 'y' && turnState.automatedRunTarget == kRunOneRound)
        turnState.automatedRunTarget = kRunStopReached;
    return !scenarioOver();
}

namespace {

bool mayTakeOver()
{
    return isGameInPlay() && !scenarioOver() && !isComputerPlaying(true) && !computerOwnsSideToMove();
}

}  // namespace

void executeMovesCommand()
{
    if (!mayTakeOver())
        return;
    computerTakeover = 1;
    executeMovesUsed = 1;
    runComputerPlayer(turnRoundsUsed == 0, -1);
    computerTakeover = 0;
}

void moveOneFormationCommand(int formation)
{
    if (!mayTakeOver() || formation < 0 || formation >= kFormationsPerForce)
        return;
    computerTakeover = 1;
    runComputerPlayer(turnRoundsUsed == 0, formation);
    computerTakeover = 0;
}

void registerComputerPlayer()
{
    OpponentHooks& hooks = opponentHooks();
    hooks.run = runComputerPlayer;
    hooks.planAirMissions = planPoAirMissions;
    hooks.avoidsHexEntry = poAvoidsHexEntry;
    hooks.unitIsThreatened = isOutmatchedByAdjacentEnemy;
    hooks.newGame = resetPoGameState;
}
