// The picture set of a map view: the view mode with its hex metrics, its map pictures, and the
// screen layout that goes with them.
#pragma once

// Makes `viewMode` current (anything outside 1..6 is 2d Large) and loads its map pictures, the
// 2d Huge ones first for 2d Large. Unless `noLayout`, lays the screen out for the program state.
void loadIconSet(int viewMode, bool noLayout);
