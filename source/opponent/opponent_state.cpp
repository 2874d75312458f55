// The programmed opponent's state that the game model reads.
#include "opponent/opponent_state.h"

std::uint8_t computerPlayerActing = 0;
std::uint8_t computerPlayerRunning = 0;
