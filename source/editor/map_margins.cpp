// Incomplete: the margin commands and the checks of what lies outside the map arrive with the
// scenario editor; until then no margin command changes the map.
#include "editor/map_margins.h"

#include "model/stand_in_calls.h"

bool applyMapMarginCommand(int, bool) { return standInAnswer("applyMapMarginCommand", 0) != 0; }
void checkUnitsOutsideMap() { noteStandInCall("checkUnitsOutsideMap"); }
void checkPlacesOutsideMap() { noteStandInCall("checkPlacesOutsideMap"); }
void checkSupplyPointsOutsideMap() { noteStandInCall("checkSupplyPointsOutsideMap"); }
void checkObjectiveTracksOutsideMap() { noteStandInCall("checkObjectiveTracksOutsideMap"); }
