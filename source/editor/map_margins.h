// The map's size in the editor: the boundary dialog, inserting or clipping margins at an edge,
// shifting the map content with every stored position, and the clean-ups of what a smaller map
// leaves outside it.
#pragma once

// Edges: 0 top, 1 right, 2 bottom, 3 left. Asks for the count; true when the map changed.
bool applyMapMarginCommand(int edge, bool clip);
bool editTopMargin(bool clip);
bool editRightMargin(bool clip);
bool editBottomMargin(bool clip);
bool editLeftMargin(bool clip);

// Moves the map content and every stored map position by dx columns and dy rows; the new bounds
// are set first. An inserted margin is cleared; clipped hexes beyond the new bounds keep their
// records.
void shiftMap(int dx, int dy);

// The clean-ups, always in this order, each with its notice when it changed anything: units and
// objectives outside the map taken off it, place names and supply points outside removed, and
// events outside only reported.
void undeployOffMapUnits();
void removeOffMapPlaceNames();
void removeOffMapSupplyPoints();
void checkEventsOnMap();
void cleanUpOffMap();

// The map view runs the clean-ups by these names, in this order (one step each).
void checkUnitsOutsideMap();
void checkPlacesOutsideMap();
void checkSupplyPointsOutsideMap();
void checkObjectiveTracksOutsideMap();

// "Set Map Boundaries": the width and height asked in a loop; "Done" applies, centres the view
// and cleans up; "Cancel" changes nothing.
void setMapBoundaries();
