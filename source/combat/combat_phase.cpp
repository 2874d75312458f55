// The combat phase at the end of a player phase.
#include "combat/combat_phase.h"

#include "engine/turn_state.h"

int resolveCombatPhase()
{
    // Every combat phase drops the undo level.
    undoAvailable = 0;
    return 0;
}

bool sideHasPlannedAttacks(int /*side*/)
{
    return false;
}
