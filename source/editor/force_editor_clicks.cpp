// Incomplete: the force editor's screen arrives with the scenario editor; until then a click there
// changes nothing.
#include "editor/force_editor_clicks.h"

#include "model/stand_in_calls.h"

void forceEditorClick(int) { noteStandInCall("forceEditorClick"); }
