// Letting the player act while the computer moves: the poll between planning steps, the dialog
// that chooses the computer's forces, and the clean-up after a stopped run.
#include "opponent/computer_interrupt.h"

#include <algorithm>
#include <string>

#include "engine/assault_checks.h"
#include "engine/search_caches.h"
#include "engine/turn_state.h"
#include "engine/attack_order_commands.h"
#include "base/game_host.h"
#include "model/player_prompts.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "opponent/area_security.h"
#include "opponent/computer_player.h"
#include "opponent/opponent_state.h"
#include "opponent/po_log.h"
#include "text/game_text.h"
#include "text/menu_commands.h"

namespace {

bool computerOwnsSideToMove() { return computerSides == 3 || computerSides == currentSide; }

void stopComputer()
{
    computerMoveActive = 0;
    computerTakeover = 0;
}

// Commands that load, replace, save or end the game, move it on, or switch to an editor: run in
// the middle of a computer move they would act on a half-planned side or tables the planner
// still walks.
constexpr int kRefusedCommands[] = {
    command_id::openSavedGame,  command_id::openPbemGame,   command_id::closeGame,
    command_id::goToEditor,     command_id::enterScenarioEditor, command_id::newScenario,
    command_id::openScenario,   command_id::forceEditor,    command_id::deploymentEditor,
    command_id::saveAs,         command_id::dumpScenario,   command_id::saveOob,
    command_id::openOob,        command_id::saveMap,        command_id::openMap,
    command_id::openUnit,       command_id::saveUnit,       command_id::saveMapXml,
    command_id::openMapXml,     command_id::saveGameXml,    command_id::openGameXml,
    command_id::saveEquipmentXml, command_id::exportToSteam, command_id::undo,
    command_id::endScenario,    command_id::endTurn,        command_id::planMoves,
    command_id::executeMoves,   command_id::moveOneFormation, command_id::advancedRulesPreset,
    command_id::gameOptions,    command_id::theaterOptions, command_id::replacementPriorities,
    command_id::events,         command_id::onlinePlay,
};

}  // namespace

bool commandRefusedDuringComputerRun(int commandId)
{
    if (!isComputerPlaying(true))
        return false;
    return std::find(std::begin(kRefusedCommands), std::end(kRefusedCommands), commandId) !=
           std::end(kRefusedCommands);
}

bool pollComputerInterrupt()
{
    if (computerMoveActive == 0 && computerTakeover == 0)
        return true;
    GameHost& host = gameHost();
    for (;;) {
        const RunInput input = host.takeComputerRunInput();
        if (input == RunInput::None)
            break;
        // What the player does here may change the game under a planning step's searches.
        noteMovementStateChange();
        forgetAreaScans();
        if (input == RunInput::WindowClosed) {
            stopComputer();
            break;
        }
        if (input == RunInput::LeftClick) {
            if (computerTakeover != 0)
                stopComputer();
            else
                chooseComputerSides();
        }
    }
    if (computerMoveActive != 0 || computerTakeover != 0)
        return false;
    clearPoAssaultsForExit();
    poLog(0, "Computer player stopped by external event.");
    return true;
}

void chooseComputerSides()
{
    GameHost& host = gameHost();
    host.waitMouseRelease();
    const std::string force1(forceName(0));
    const std::string force2(forceName(1));
    const int answer = playerPrompts().askChoice(COMPUTER_PLAYER_TITLE, COMPUTER_PLAYER_PROMPT,
                                                 {force1, force2, BOTH_FORCES_STRING, NEITHER_FORCE_STRING});
    switch (answer) {
    case 1: computerSides = 0; break;
    case 2: computerSides = 1; break;
    case 3: computerSides = 3; break;
    case 4: computerSides = 2; break;
    default: break;
    }
    host.discardQueuedMessages(100);

    if (isGameInPlay() && (computerOwnsSideToMove() || computerTakeover != 0)) {
        if (computerMoveActive == 0 && computerTakeover == 0) {
            while (runComputerPlayer(true, -1)) {
            }
        }
        return;
    }
    // Another player for the side: what the bars showed of its turn no longer holds.
    if (host.isMapScreenUp())
        host.redrawUnitPanels(4);
    host.redraw(RedrawRequest::ControlPanel);
    // A running computer stops at its next poll.
    stopComputer();
    host.redraw(RedrawRequest::Screen);
}

void clearPoAssaultsForExit()
{
    const int side = currentSide == 1 ? 1 : 0;
    for (int i = side * kUnitsPerForce; i < (side + 1) * kUnitsPerForce; ++i) {
        CUnitType* unit = unitAt(i);
        if (!isValidUnit(unit) || !isUnitOnMap(unit) || !unitHasEquipment(unit))
            continue;
        if (canExecuteAttackOrder(unit) || hasPendingAttackOrder(unit))
            abortUnitAttack(unit, false);
    }
    poLog(0, "PO assaults have been cleared for external exit.");
}
