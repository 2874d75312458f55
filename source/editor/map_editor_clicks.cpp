// Incomplete: the map editor's painting arrives with the scenario editor; until then a click in
// the map editor only picks from the palette, and the editor has no drawing tool.
#include "editor/map_editor_clicks.h"

#include "mapview/map_redraws.h"
#include "model/name_tables.h"
#include "model/stand_in_calls.h"
#include "panels/terrain_palette.h"

int mapEditorHexClick(int, int, bool)
{
    return standInAnswer("mapEditorHexClick", 0);
}

// Without the editor's panel a click picks from the palette, else goes to the map area.
void mapEditorClick(int button)
{
    noteStandInCall("mapEditorClick");
    if (pickEditorPaletteItem(true) != kNoPaletteItem)
        return;
    clickMapAtCursor(button == 1);
}

int mapEditorDrawTool() { return standInAnswer("mapEditorDrawTool", 0); }

void drawMapEditorToolButton(int, int) { noteStandInCall("drawMapEditorToolButton"); }

// The palette names the terrain under the mouse.
void mapEditorPaletteHoverTexts(std::string& line1, std::string&)
{
    noteStandInCall("mapEditorPaletteHoverTexts");
    const int item = pickEditorPaletteItem(false);
    if (item != kNoPaletteItem)
        line1 = storedTerrainName(storedTerrainItem(item));
}
