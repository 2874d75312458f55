// The picture set of a map view: switching the view loads its map pictures and counters.
#pragma once

// Loads the map pictures and counter variants of a view mode; with `redraw`, redraws the map.
void loadIconSet(int viewMode, bool redraw);
