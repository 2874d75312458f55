// The programmed opponent's state that the game model reads.
#pragma once

#include <cstdint>

// 1 while the programmed opponent is giving orders for a side in play.
extern std::uint8_t computerPlayerActing;
// 1 while the computer player or the replay runs.
extern std::uint8_t computerPlayerRunning;
