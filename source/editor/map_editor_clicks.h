// The map editor's clicks: the palette, the map with its draw modes and popup menu, and the
// control panel's four buttons (undo, palette back and forward, draw mode).
#pragma once

#include "graphics/screen_layout.h"

#include <memory>
#include <string>

namespace platform {
class Menu;
}

// Draw modes of left clicks.
enum MapDrawMode : int {
    kDrawPoint = 5,
    kDrawBlob = 6,
    kDrawLine = 7,
    kDrawFill = 8,
    kDrawErase = 9,
    kDrawPlaceName = 10,
    kDrawBorder = 11,
    kDrawRiver = 12,
    kDrawMajorRiver = 13,
    kDrawNothing = 14,  // a popup answer: the menu did the work or was dismissed
};
// The mode of left clicks; 5 when the editor is entered.
extern int drawMode;

// A click on a map hex inside the bounds, after the undo snapshot and the clicked hexes were
// taken: the popup menu's mode on a right click, else the draw mode. Returns 1.
int mapEditorHexClick(int column, int row, bool rightButton);
// The draw itself in a mode 5..13 (other values draw nothing); ends with the redraw.
void drawHexInMode(int column, int row, int mode);
// A click the window routed in the map editor (button 0 left, 1 right): the palette, the map,
// then the control panel's buttons.
void mapEditorClick(int button);

// The popup menu of a right click on a hex, as built for it; and the mode it gives for this
// click (14 when the menu did the work itself or was dismissed).
std::shared_ptr<platform::Menu> buildEditorPopupMenu(int column, int row);
int editorPopupMenu(int column, int row);

// The next draw mode (past the highest back to 5), shown on its button and in the status line.
void cycleDrawMode();
// The control panel's button i (0 undo, 1 and 2 the palette's scroll, 3 the draw mode).
LayoutRect controlButtonRect(int i);
// The highest mode the cycle offers: 11 while in-hex rivers are on the map and the scenario has no
// rivers along hexsides, else 13.
int highestDrawMode();
int mapEditorDrawTool();
// The button picture of a mode and its status text.
int drawModePicture(int mode);
const char* drawModeText(int mode);
// The small button of the current draw mode on the classic control panel at (x, y).
void drawMapEditorToolButton(int x, int y);
// Scrolls the palette back (step -1) or forward (1) by a row, or a page with `page`.
void scrollEditorPalette(int step, bool page);
// The help texts of the editor's panel (palette and buttons) for the mouse position.
void mapEditorPaletteHoverTexts(std::string& line1, std::string& line2);
