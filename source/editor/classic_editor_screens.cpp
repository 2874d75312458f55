// The classic screens of the editors.
//
// Incomplete: the force editor's classic panel and text box screen arrive with the force editor's
// screens; until then they draw nothing.
#include "editor/classic_editor_screens.h"

#include "editor/map_editor_clicks.h"
#include "graphics/boxes.h"
#include "graphics/button_pictures.h"
#include "graphics/screen_layout.h"
#include "model/stand_in_calls.h"
#include "panels/terrain_palette.h"

// The current tile, the palette, and the row of undo, palette back and forward, and draw mode.
void drawClassicMapEditorPanel()
{
    drawCurrentTerrainBox();
    drawTerrainPalette();
    const int x = controlPanelLeft;
    const int y = controlPanelTop + 92;
    drawSmallButton(x + 13, y, 4, 0, true, true);
    drawSmallButton(x + 50, y, buttonPicture("paletteBack"), 0, true, true);
    drawSmallButton(x + 87, y, buttonPicture("paletteForward"), 0, true, true);
    drawSmallButton(x + 124, y, drawModePicture(drawMode), 0, true, true);
}
void drawClassicEditorPanel() { noteStandInCall("drawClassicEditorPanel"); }
void openForceEditorScreen() { noteStandInCall("openForceEditorScreen"); }
