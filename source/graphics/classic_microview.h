// The classic mini-map beside the map view, as the hover status moves it.
#pragma once

#include "graphics/screen_layout.h"

// Lets the classic mini-map follow the mouse position (client coordinates).
void followCursorWithMicroview(LayoutPoint cursor);
// Moves the classic mini-map one step in the direction (0 up, 2 right, 4 down, 6 left) when it
// can go that way.
void moveClassicMicroview(int direction);
