// Letting the player act while the computer moves: the interrupt poll, the dialog that chooses
// the computer's forces, the clean-up of a stopped run, and which commands wait for the computer.
#pragma once

// Handles waiting window messages; true means the run must stop now.
bool pollComputerInterrupt();
// Asks which forces the computer plays; starts the computer when it now owns the side to move.
void chooseComputerSides();
// Aborts the attack orders of the side to move after an interrupted run.
void clearPoAssaultsForExit();
// A menu command that would change the game under the computer's feet (open, new, save, end
// turn, undo, editors ...): refused while a run or a takeover is in progress.
bool commandRefusedDuringComputerRun(int commandId);
