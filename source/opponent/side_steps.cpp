// Whole-side steps of a computer move.
#include "opponent/side_steps.h"

void disembarkForFirstMove() {}
void poRepairBridges() {}
void poDestroyBridges() {}
void cancelStaleAirStrikes() {}
