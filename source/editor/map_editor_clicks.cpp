// Incomplete: the map editor's painting arrives with the scenario editor; until then a click in
// the map editor changes nothing.
#include "editor/map_editor_clicks.h"

#include "model/stand_in_calls.h"

int mapEditorHexClick(int, int, bool)
{
    return standInAnswer("mapEditorHexClick", 0);
}
