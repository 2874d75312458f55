// The connection codes that steer how the map draws a terrain feature across hexes.
#pragma once

// The connection code (0..255) of a feature in a hex, from the hex and its neighbours (the map
// editor's contouring rule); -1 when it cannot be given.
int contourCode(int column, int row, int feature);

// Recomputes the connection codes of one terrain feature around a hex whose feature changed: in
// play and move planning, and in the editors while auto contouring is on.
void recomputeTerrainCodes(int column, int row, int feature);
// The same codes without redrawing the hexes, for a caller that redraws the whole map after; false
// when nothing was recomputed.
bool storeTerrainCodes(int column, int row, int feature);
// Whether recomputeTerrainCodes does anything now.
bool terrainContouringActive();
