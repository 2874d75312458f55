// Incomplete: the track simplification and the disembark step arrive with the map input; until
// then each logs its first use and changes nothing.
#include "graphics/map_input_calls.h"

#include "model/stand_in_calls.h"

void simplifyObjectiveTrack(bool) { noteStandInCall("simplifyObjectiveTrack"); }
void selectNextUnitThatCanDisembark() { noteStandInCall("selectNextUnitThatCanDisembark"); }
