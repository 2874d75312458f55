// The map editor's operations on one hex: the hexside under the mouse, hexside features, borders
// and edge rivers, the distance and entrenchment values, and place names.
#pragma once

// The side of the hex's box under the mouse (0x01 top … 0x20 top left, see hexside bits);
// 0x01 when the mouse is outside the box.
int hexsideUnderCursor(int column, int row);
// The same for a point of the map back buffer.
int hexsideAtBufferPoint(int column, int row, int x, int y);

// The current tile's byte: a whole-hex value becomes the one side under the mouse, else that
// side is toggled. Neighbours keep theirs.
void toggleHexsideFeature(int column, int row);
// Toggles the side under the mouse in the border byte (or a river feature byte, which also marks
// the scenario's rivers as running along hexsides); the neighbour across it follows.
void toggleBorder(int column, int row);
void toggleEdgeRiver(int column, int row, int feature);
// The same with the side given.
void toggleSharedHexside(int column, int row, int offset, int side);

// Prompts for the hex's distance value (0..254) and entrenchment level (0..100, only where land
// units may move).
void setHexDistance(int column, int row);
void setHexEntrenchment(int column, int row);
// Prompts for the hex's place name; an empty name frees its record. False off the map or with no
// record left.
bool editPlaceName(int column, int row);
// The first record free for a new name (4000 when none).
int firstFreePlaceName();

// The column lies in the left half of the map view (a dialog beside it then goes to the right).
bool isColumnInLeftHalfOfView(int column);
