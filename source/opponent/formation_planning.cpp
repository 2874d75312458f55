// The computer player's planning pass over the formations of the side to move.
#include "opponent/formation_planning.h"

#include "opponent/opponent_state.h"

void buildPoFormationList(int) { poFormationCount = 0; }
int comparePoFormations(int a, int b) { return a - b; }
void poMainPass() {}
void moveFormationUnits(int) {}
void disembarkFormationUnits() {}
void boardTrainsForFormation(int, int) {}
void integrateFormationUnits() {}
void divideExpandingUnits() {}
void divideUnitsNearEnemy() {}
