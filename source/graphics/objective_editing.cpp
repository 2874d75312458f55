// Incomplete: objective editing on the map arrives with its work; until then each entry point
// only logs once.
#include "graphics/objective_editing.h"

#include "model/stand_in_calls.h"

bool placeObjective(int, int, FormationRecord*) { return standInAnswer("placeObjective", 1) != 0; }
int showObjectiveMenu(int, const FormationRecord*) { return standInAnswer("showObjectiveMenu", 0); }
bool setObjectiveValue(int, int) { return standInAnswer("setObjectiveValue", 1) != 0; }
void onSelectedFormationChanged(int, const FormationRecord*, const FormationRecord*)
{
    noteStandInCall("onSelectedFormationChanged");
}
