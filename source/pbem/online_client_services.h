// The online play-by-e-mail client as the shell starts, stops and informs it, and the small online
// interface the home dialog's actions use.
#pragma once

#include <string>

struct ChallengeOffer;

// Start-up and exit: the HTTP client and the request log.
void initOnlineClient();
void shutdownOnlineClient();
// The game in memory is a game of the online service.
bool isOnlineGame();
// Lets the player edit the game's message and reports the finished game to the service.
void reportOnlineGameEnd();
// Sends the game saved at `path` to the service as the interrupted turn of the online game.
void uploadInterruptedTurn(const std::string& path);
// The entry screen's online play.
void openOnlinePlay();
// The online game's diplomatic pouch as it is shown; empty when there is none.
std::string onlineDiplomacyText();
// The play-by-e-mail end of a phase with its hand-over kind (0 within the turn, 1 end of turn,
// 2 game over).
void pbemEndOfPhase(int kind);

// For the home dialog's actions: the client's list operations under the names the dialog uses.
// (The dialog's own button action "issueChallenge" opens the offer; this sends it.)
bool issueChallengeRequest(const ChallengeOffer& offer);
bool refreshChallengeList(bool logGroups);
bool refreshGameList(bool logGroups);
std::string lastServerErrorComment();
