// The online client's entry points for the shell; the online play itself arrives with its dialogs
// and the turn transfer.
#include "pbem/online_client_services.h"

#include "graphics/classic_boxes.h"
#include "pbem/online_actions.h"
#include "pbem/online_client.h"
#include "pbem/online_http.h"
#include "pbem/online_turn_transfer.h"
#include "pbem/turn_handover.h"
#include "editor/text_dialogs.h"
#include "engine/victory_points.h"
#include "ui/alert_dialog.h"
#include "ui/dialog_stack.h"

// Connects the shell and the dialogs to the online client: start and stop, list requests, uploads
// and the entry into online play. Most functions pass the call on to the shared onlineClient(),
// whose optional currentOnlineGame decides whether there is an online game to report.
// openOnlinePlay follows the client's loginState to choose the screen it opens.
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
    // Without a current online game the text is empty, so callers need not ask isOnlineGame first.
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

void reportOnlineGameEnd()
{
    // An online game whose result went up at the hand-over is no longer current: nothing to send.
    const auto& game = onlineClient().gameList.currentOnlineGame;
    if (!game)
        return;
    // A copy, because the reference above looks into the client's own optional: the upload keeps a
    // valid game even if the current one is cleared or replaced meanwhile.
    const VostrelCPP::Game finished = *game;
    uploadGameOver(finished, winningForce(), editTurnComment());
}

void uploadInterruptedTurn(const std::string& path)
{
    const auto& game = onlineClient().gameList.currentOnlineGame;
    if (!game)
        return;
    const VostrelCPP::Game interrupted = *game;
    // Calls the overload that takes a game and a path, not this function again.
    uploadInterruptedTurn(interrupted, path);
}

void pbemEndOfPhase(int kind)
{
    endPbemTurn(kind);
}

namespace {

void pushIfMade(const std::shared_ptr<BaseDialog>& dialog)
{
    if (dialog != nullptr)
        pushDialog(dialog);
}

}  // namespace

// Opens the service once per run, then goes by loginState: 7 leads to the home dialog, 3 to the
// login dialog, and any other state to the start dialog after an alert.
void openOnlinePlay()
{
    OnlineClient& client = onlineClient();
    OnlineActionServices& services = onlineActionServices();
    if (client.loginState == 0)
        openOnlineService();
    // Logged in already in this run: the lists as they were, nothing asked of the service.
    if (client.loginState == 7) {
        pushIfMade(services.makeHomeDialog(kLoadNextTurnTab));
        return;
    }
    showBusyNotice(false);
    // The outcome is read from loginState, which the step updates, not from its return value.
    client.checkServiceStep();
    if (client.loginState == 2) {
        showAlert("PBEM SERVER DOWN", "Please try again later", "OK");
    } else if (client.loginState == 3) {
        // Ends here because the login dialog takes over: its button runs logIn, which fetches the
        // lists and opens the home dialog itself.
        pushIfMade(services.makeLoginDialog(""));
        return;
    }
    // Reached when the check itself ended in state 7. Unlike the shortcut above, the lists have
    // not been fetched yet, so they are refreshed before the dialog opens.
    if (client.loginState == 7) {
        showBusyNotice(false);
        services.refreshChallengeList(true);
        services.refreshGameList(true);
        pushIfMade(services.makeHomeDialog(kLoadNextTurnTab));
        return;
    }
    showAlert("Login Failed", "Login Failed", "OK");
    pushIfMade(services.makeStartDialog());
}
