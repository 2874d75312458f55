// The classic screens of the editors.
#include "editor/classic_editor_screens.h"

#include "editor/force_editor.h"
#include "editor/map_editor_clicks.h"
#include "graphics/boxes.h"
#include "graphics/button_pictures.h"
#include "graphics/screen_layout.h"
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
// Entered from the map editor, the panel column keeps that editor's panel: Done goes back there.
void drawClassicEditorPanel() { drawClassicMapEditorPanel(); }
void openForceEditorScreen() { openOobEditorPanel(); }
