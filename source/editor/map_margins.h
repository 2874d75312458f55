// The map editor's margin commands (insert or clip a column or row of cells at an edge) and the
// checks of what a smaller map leaves outside it.
#pragma once

// Edges: 0 top, 1 right, 2 bottom, 3 left. True when the map changed.
bool applyMapMarginCommand(int edge, bool clip);
// Units, place names, supply points and objective tracks now outside the map are taken off it.
void checkUnitsOutsideMap();
void checkPlacesOutsideMap();
void checkSupplyPointsOutsideMap();
void checkObjectiveTracksOutsideMap();
