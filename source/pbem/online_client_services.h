// The online play-by-e-mail client as the shell starts, stops and informs it.
#pragma once

#include <string>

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
// The online game's diplomacy text; empty when there is none.
std::string onlineDiplomacyText();
// The play-by-e-mail end of a phase with its hand-over kind (0 within the turn, 1 end of turn,
// 2 game over).
void pbemEndOfPhase(int kind);
