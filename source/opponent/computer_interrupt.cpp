// Letting the player act while the computer moves.
#include "opponent/computer_interrupt.h"

bool pollComputerInterrupt() { return false; }
void chooseComputerSides() {}
void clearPoAssaultsForExit() {}
