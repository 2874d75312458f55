// The direction the map would scroll for the mouse at the map view's edges or a keypad digit, and
// its limits at the map's edges.
#pragma once

#include "graphics/screen_layout.h"

// The scroll direction (0 north … 7 north-west, 8 none) for the mouse (source 0, which also
// stores the mouse position in cursorPos) or a keypad digit (1 to 9), limited at the map's edges.
int edgeScrollDirection(int source);
// The mouse rule alone, for a point in client coordinates, without the edge limits.
int mouseEdgeScrollDirection(LayoutPoint client);
// How far the scroll origin may pass the map's edges in a view mode.
int scrollMarginOf(int viewMode);
// Turns a direction that would carry the scroll origin beyond the margins into the part of it
// that may still move (or none). The ranges are the largest origins that show the map's last
// column and row.
int limitScrollDirection(int direction, int columnRange, int rowRange);
