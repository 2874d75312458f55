// Naval support objectives and the basing of air units and helicopters of the computer player.
#include "opponent/naval_basing.h"

namespace {
Objective none() { return {999, 999, 0}; }
}  // namespace

Objective navalSupportObjective() { return none(); }
Objective nearestSeaborneGroundUnit() { return none(); }
Objective nearestOwnAirBase() { return none(); }
Objective nearestOwnPort() { return none(); }
Objective airUnitObjective() { return none(); }
void poRebaseAirUnit() {}
int airBaseThreatCount(const CUnitType*, int, int) { return 0; }
Objective helicopterObjective() { return none(); }
Objective helicopterBaseSearch() { return none(); }
int helicopterBaseQuality(const CUnitType*, int, int) { return 0; }
int limitedMaxFireRange(const CUnitType*) { return 0; }
int movementRings(const CUnitType*) { return 0; }
