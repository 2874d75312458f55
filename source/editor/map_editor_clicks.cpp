// Incomplete: the map editor's painting arrives with the scenario editor; until then a click in
// the map editor changes nothing.
#include "editor/map_editor_clicks.h"

#include "graphics/map_redraws.h"
#include "model/stand_in_calls.h"

int mapEditorHexClick(int, int, bool)
{
    return standInAnswer("mapEditorHexClick", 0);
}

// Without the palette every click goes to the map area.
void mapEditorClick(int button)
{
    noteStandInCall("mapEditorClick");
    clickMapAtCursor(button == 1);
}
