// The computer player's entry points that the turn sequence calls.
#include "opponent/computer_player.h"

bool runComputerPlayer(bool /*firstMove*/, int /*formation*/)
{
    return false;
}

