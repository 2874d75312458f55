// The map editor's click on a hex: the terrain or feature being painted.
#pragma once

// The editor's result (0 when nothing was handled).
int mapEditorHexClick(int column, int row, bool rightButton);
// A click the window routed in the map editor (button 0 left, 1 right): the palette, else the
// map area.
void mapEditorClick(int button);

#include <string>

// The map editor's drawing tool (5 point … 13 major river; others draw nothing by a click).
int mapEditorDrawTool();
// The small button of the current drawing tool on the classic control panel at (x, y).
void drawMapEditorToolButton(int x, int y);
// The help texts of the editor's panel (its palette) for the mouse position.
void mapEditorPaletteHoverTexts(std::string& line1, std::string& line2);
