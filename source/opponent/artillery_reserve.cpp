// Artillery reserve, digging in and assault concentration of the computer player.
//
// Incomplete: these steps come with their own work; until then they change no unit.
#include "opponent/artillery_reserve.h"

void poArtilleryReserve() {}
void poDigIn() {}
void concentrateForceAssaults() {}
