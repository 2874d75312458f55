// Stand-ins for the map display services the nuclear strikes call before their owner lands them.
#pragma once

// stand-in until the map display lands
// Recomputes the connection codes of one terrain feature around a hex whose feature changed.
void recomputeTerrainCodes(int column, int row, int feature);
