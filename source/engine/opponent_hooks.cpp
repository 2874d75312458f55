// The computer player's entry points that the rules call, as registered.
#include "engine/opponent_hooks.h"

// Holds the single set of computer player callbacks and forwards the rules' calls to it. Each
// forwarder tests its hook first, because calling an empty std::function throws.
OpponentHooks& opponentHooks()
{
    // Built on the first call, so code that registers hooks during static initialisation finds it
    // ready.
    static OpponentHooks hooks;
    return hooks;
}

namespace opponent {

bool runComputerPlayer(bool firstMove, int formation)
{
    const OpponentHooks& hooks = opponentHooks();
    return hooks.run ? hooks.run(firstMove, formation) : false;
}

void planPoAirMissions()
{
    if (opponentHooks().planAirMissions)
        opponentHooks().planAirMissions();
}

bool poAvoidsHexEntry(CUnitType* unit, int movementClass, int column, int row)
{
    const OpponentHooks& hooks = opponentHooks();
    return hooks.avoidsHexEntry ? hooks.avoidsHexEntry(unit, movementClass, column, row) : false;
}

bool unitIsThreatened(const CUnitType* unit)
{
    const OpponentHooks& hooks = opponentHooks();
    return hooks.unitIsThreatened ? hooks.unitIsThreatened(unit) : false;
}

void startNewGame()
{
    if (opponentHooks().newGame)
        opponentHooks().newGame();
}

}  // namespace opponent
