// The map editor's click on a hex: the terrain or feature being painted.
#pragma once

// The editor's result (0 when nothing was handled).
int mapEditorHexClick(int column, int row, bool rightButton);
