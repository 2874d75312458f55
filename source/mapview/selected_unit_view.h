// The map view following the selected unit: centring on it, moving the cursor frame to it, and
// the hexes whose drawing the selection decides.
#pragma once

#include "graphics/map_geometry.h"

#include <vector>

// Centres the map on the selected unit when it is on the map but not wholly visible; true when
// the view moved.
bool centerOnSelectedUnit();
// Moves the cursor frame to the selected unit's hex when it is on the map.
void moveCursorToSelectedUnit();
// The on-map hexes whose drawing depends on the selection, each once: the selected unit's stack,
// every hex holding a unit of the selected formation while formations are highlighted, the steps
// and target of the path shown, and in the deployment editor and move planning the entries of
// the formation's current objective track (their labels).
std::vector<MapHex> selectionMarkedHexes();
