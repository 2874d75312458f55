// Operations of other parts of the computer player that the formation planning pass calls, held
// here until their own code lands. Each is marked with the branch that owns it.
#pragma once

#include "model/formation_record.h"

// stand-in until po-transport lands
void boardAircraftForFormation(int formation, int round);
void boardHelicoptersForFormation(int formation, int round);
void disembarkFormationAtStart(int formation);
void boardShipsForFormation(int formation, int round);

// stand-in until po-basing lands
// A rail destination for the selected unit (mode 0, 1 or 2); column 999 when none.
Objective railObjective(int mode);

// stand-in until po-driver lands
// Lets the user act between planning steps; true means stop now.
bool pollComputerInterrupt();

// stand-in until the player options land
// The visibleAI option: with Ctrl held, the map follows the computer's formations.
extern bool visibleAI;
