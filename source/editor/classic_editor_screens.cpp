// Incomplete: the editors' classic screens arrive with the editors; until then the map editor's
// panel shows the current terrain and the palette, and the force editor no text box.
#include "editor/classic_editor_screens.h"

#include "model/stand_in_calls.h"
#include "panels/terrain_palette.h"

void drawClassicMapEditorPanel()
{
    noteStandInCall("drawClassicMapEditorPanel");
    drawCurrentTerrainBox();
    drawTerrainPalette();
}
void drawClassicEditorPanel() { noteStandInCall("drawClassicEditorPanel"); }
void openForceEditorScreen() { noteStandInCall("openForceEditorScreen"); }
