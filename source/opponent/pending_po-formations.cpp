// Stand-ins for operations of other parts of the computer player (see the header).
#include "opponent/pending_po-formations.h"

// stand-in until po-transport lands
void boardAircraftForFormation(int, int) {}
void boardHelicoptersForFormation(int, int) {}
void disembarkFormationAtStart(int) {}
void boardShipsForFormation(int, int) {}

// stand-in until po-basing lands
Objective railObjective(int) { return Objective{999, 999, 0}; }

// stand-in until po-driver lands
bool pollComputerInterrupt() { return false; }

// stand-in until the player options land
bool visibleAI = false;
