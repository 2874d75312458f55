// The computer player's driver.
#include "opponent/computer_player.h"

bool runComputerPlayer(bool /*firstMove*/, int /*formation*/)
{
    return false;
}

bool isComputerPlaying(bool) { return false; }
