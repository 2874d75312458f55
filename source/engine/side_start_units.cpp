// Side-start unit updates: command and control and the handicap difference of the forces.
#include "engine/side_start_units.h"

#include "engine/engine_state.h"
#include "model/scenario_state.h"

void checkCommandAndControl(int /*force*/) {}

int handicapDifference(int force)
{
    if (!isGameInPlay() || force < 0 || force > 1)
        return 0;
    return forceVariables.globalHandicap[force] - forceVariables.globalHandicap[1 - force];
}
