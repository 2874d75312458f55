// The planning steps of the computer player run inside a computer move: the run flag is set while
// a test holds this (without it the interrupt poll stops every step at once) and cleared after.
#pragma once

#include "opponent/opponent_state.h"

struct ComputerMoveRun {
    ComputerMoveRun() { computerMoveActive = 1; }
    ~ComputerMoveRun() { computerMoveActive = 0; }
    ComputerMoveRun(const ComputerMoveRun&) = delete;
    ComputerMoveRun& operator=(const ComputerMoveRun&) = delete;
};
