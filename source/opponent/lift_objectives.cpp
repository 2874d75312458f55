// Objectives of units carried by ships, aircraft or helicopters.
#include "opponent/lift_objectives.h"

#include "engine/engine_state.h"

Objective seaborneObjective(CUnitType*, bool) { return noObjective(); }
bool findLandingHex(CUnitType*, int&, int&) { return false; }
Objective airLiftObjective(CUnitType*) { return noObjective(); }
Objective helicopterLiftObjective(CUnitType*) { return noObjective(); }
Objective airLiftObjective() { return airLiftObjective(selectedUnit); }
Objective helicopterLiftObjective() { return helicopterLiftObjective(selectedUnit); }
bool supportForwardObjective(CUnitType*, Objective&, const Objective&) { return false; }
bool supportForwardObjective(Objective& objective, const Objective& target)
{
    return supportForwardObjective(selectedUnit, objective, target);
}
bool forceHasGroundUnitsInRegion(int, int, int) { return false; }
bool isOtherLandmass(int, int, const CUnitType*) { return true; }
int firstEnemyLandSlot(int, int) { return 99; }
