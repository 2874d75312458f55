// Incomplete: the objective tracks on the map arrive with the map input's track editing; until
// then no track is drawn.
#include "graphics/objective_track_lines.h"

#include "model/stand_in_calls.h"

void drawFormationPath(const FormationRecord*)
{
    noteStandInCall("drawFormationPath");
}

void drawFormationPaths()
{
    noteStandInCall("drawFormationPaths");
}

void drawFormationUnitLinks(const FormationRecord*, const CUnitType*, MapHex)
{
    noteStandInCall("drawFormationUnitLinks");
}
