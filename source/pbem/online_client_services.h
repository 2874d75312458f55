// The online play-by-e-mail client as the shell starts, stops and informs it.
#pragma once

void initOnlineClient();
void shutdownOnlineClient();
// The game in memory is a game of the online service.
bool isOnlineGame();
// Lets the player edit the game's message and reports the finished game to the service.
void reportOnlineGameEnd();
