// The online client's entry points for the shell; the online play itself arrives with its dialogs
// and the turn transfer.
#include "pbem/online_client_services.h"

#include "model/stand_in_calls.h"
#include "pbem/online_client.h"
#include "pbem/online_http.h"

void initOnlineClient()
{
    startHttpClient();
}

void shutdownOnlineClient()
{
    closeRequestLog();
    stopHttpClient();
}

bool isOnlineGame()
{
    return onlineClient().gameList.currentOnlineGame.has_value();
}

std::string onlineDiplomacyText()
{
    const auto& game = onlineClient().gameList.currentOnlineGame;
    return game ? game->miscData.pouchTextForDisplay() : std::string();
}

bool issueChallengeRequest(const ChallengeOffer& offer)
{
    return onlineClient().challengeList.issueChallenge(offer);
}

bool refreshChallengeList(bool logGroups)
{
    return onlineClient().challengeList.refreshChallengeList(logGroups);
}

bool refreshGameList(bool logGroups)
{
    return onlineClient().gameList.refreshGameList(logGroups);
}

std::string lastServerErrorComment()
{
    return lastErrorComment();
}

// Incomplete: the game's end report, the interrupted turn, the online play entry and the e-mail
// hand-over arrive with the online dialogs and play by e-mail.
void reportOnlineGameEnd() { noteStandInCall("reportOnlineGameEnd"); }
void uploadInterruptedTurn(const std::string&) { noteStandInCall("uploadInterruptedTurn"); }
void openOnlinePlay() { noteStandInCall("openOnlinePlay"); }
void pbemEndOfPhase(int) { noteStandInCall("pbemEndOfPhase"); }
