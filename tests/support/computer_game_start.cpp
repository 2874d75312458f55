// Starting a computer-versus-computer game of a scenario file.
#include "support/computer_game_start.h"

#include <string>

#include "engine/turn_sequence.h"
#include "engine/turn_state.h"
#include "files/scenario_loading.h"
#include "model/core_hooks.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "model/shell_settings.h"
#include "opponent/computer_player.h"
#include "opponent/opponent_state.h"

namespace zarvonne::test {

// Resets the option globals and hooks that earlier tests may have changed, then, as a separate
// step, loads a scenario and runs it through the turn sequence. playComputerGame does not reset
// the options itself, so a caller that wants a repeatable game does that first.
void useDefaultPlayerOptions()
{
    GorrinHandicap = 2;
    GorrinIntelligence = 2;
    experimentalAIP[0] = experimentalAIP[1] = true;
    visibleAI = false;
    supplySpendingLog = false;
    loggingEnabled = false;
    messageLogOn = true;
    debugStatusMessages = false;
    coreHooks() = CoreHooks{};
    registerComputerPlayer();
}

bool playComputerGame(const std::string& scenarioPath, std::uint32_t seed)
{
    if (!loadScenarioFile(scenarioPath, kLoadOpenScenario))
        return false;
    programState = kStatePlay;
    playMode = 'n';
    computerSides = 3;
    computerTakeover = 0;
    computerMoveActive = 0;
    turnState.automatedRunTarget = kRunNone;
    // Seeded after the load, so random draws made while loading cannot shift the game's sequence.
    rndState = seed;
    rndAltState = seed;
    startScenarioPlay();
    return true;
}

}  // namespace zarvonne::test
