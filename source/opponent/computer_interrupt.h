// Letting the player act while the computer moves: the interrupt poll, the dialog that chooses
// the computer's forces, and the clean-up of a stopped run.
#pragma once

// Handles waiting window messages; true means the run must stop now.
bool pollComputerInterrupt();
// Asks which forces the computer plays; starts the computer when it now owns the side to move.
void chooseComputerSides();
// Aborts the attack orders of the side to move after an interrupted run.
void clearPoAssaultsForExit();
