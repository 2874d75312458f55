// Incomplete: the online service's client arrives with play by e-mail; until then no game is an
// online game.
#include "pbem/online_client_services.h"

#include "model/stand_in_calls.h"

void initOnlineClient() { noteStandInCall("initOnlineClient"); }
void shutdownOnlineClient() { noteStandInCall("shutdownOnlineClient"); }

bool isOnlineGame()
{
    return standInAnswer("isOnlineGame", 0) != 0;
}

void reportOnlineGameEnd() { noteStandInCall("reportOnlineGameEnd"); }
void uploadInterruptedTurn(const std::string&) { noteStandInCall("uploadInterruptedTurn"); }
void openOnlinePlay() { noteStandInCall("openOnlinePlay"); }
std::string onlineDiplomacyText() { noteStandInCall("onlineDiplomacyText"); return {}; }
void pbemEndOfPhase(int) { noteStandInCall("pbemEndOfPhase"); }
