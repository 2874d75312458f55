// The classic mini-map beside the map view, as the hover status moves it.
#pragma once

#include "graphics/screen_layout.h"

// Lets the classic mini-map follow the mouse position (client coordinates).
void followCursorWithMicroview(LayoutPoint cursor);
