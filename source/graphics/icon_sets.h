// The picture set of a map view: the view mode with its hex metrics, its map pictures, and the
// screen layout that goes with them.
#pragma once

// Makes `viewMode` current (anything outside 1..6 is 2d Large) and loads its map pictures. Unless
// `noLayout` (a passing switch), frees the map pictures of the views other than this one and the
// one before it, and lays the screen out for the program state.
void loadIconSet(int viewMode, bool noLayout);
