// Whether two hexes are joined by land or water, through the connection searches of the turn
// engine, and priming those searches for the area of a hex.
#pragma once

// True when either hex is off the map or no land route joins them within the search's reach.
bool isHexUnreachable(int column, int row, int column2, int row2);
// Runs a land (sea) connection search from the hex toward the last hex of the map that stops
// land movement (ships), unless the last search already reached the hex; later tests of the same
// area are then answered from the search's marks.
void primeLandReach(int column, int row);
void primeSeaReach(int column, int row);
