// The map view following the selected unit: centring on it and moving the cursor frame to it.
#pragma once

// Centres the map on the selected unit when it is on the map but not wholly visible; true when
// the view moved.
bool centerOnSelectedUnit();
// Moves the cursor frame to the selected unit's hex when it is on the map.
void moveCursorToSelectedUnit();
