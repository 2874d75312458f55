// The connection codes that steer how the map draws a terrain feature across hexes.
#pragma once

// Recomputes the connection codes of one terrain feature around a hex whose feature changed.
void recomputeTerrainCodes(int column, int row, int feature);
