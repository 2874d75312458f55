// Incomplete: following the selected unit arrives with its work; until then nothing moves.
#include "graphics/selected_unit_view.h"

#include "model/stand_in_calls.h"

bool centerOnSelectedUnit() { return standInAnswer("centerOnSelectedUnit", 0) != 0; }
void moveCursorToSelectedUnit() { noteStandInCall("moveCursorToSelectedUnit"); }
