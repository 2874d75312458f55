// Transport decisions of the formation planning pass.
#include "opponent/transport_boarding.h"

void boardAircraftForFormation(int, int) {}
void boardHelicoptersForFormation(int, int) {}
void disembarkFormationAtStart(int) {}
void boardShipsForFormation(int, int) {}
bool hexIsLandForPo(int, int) { return false; }
bool seesSeaborneObjective(CUnitType*) { return false; }
bool trialAirLift(CUnitType*) { return false; }
bool trialHelicopterLift(CUnitType*) { return false; }
