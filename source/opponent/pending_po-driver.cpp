// Operations of other helpers that the driver calls before they land.
#include "opponent/computer_player.h"

// stand-in until po-air lands
void planPoAirMissions() {}
