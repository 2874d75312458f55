// The computer player's revisions of the side's attack orders before the combat phase.
//
// Incomplete: the revisions come with their own work; until then the orders stay as planned.
#include "opponent/assault_adjustments.h"

void reconfigureArtilleryAttacks() {}
void setAttackersEmphasisByDelay(int, int, int) {}
void terminateLateAssaults() {}
void terminateWeakAssaults(bool) {}
void joinNearbyAssaults(int) {}
