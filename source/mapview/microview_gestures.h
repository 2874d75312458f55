// What the main window's gestures, clicks and option commands ask of the mini-maps: the classic
// mini-map's box and its hexes under the mouse, following a drag across it, and bringing the
// mini-maps up to date after a display option changed.
#pragma once

#include "graphics/map_geometry.h"

// The classic mini-map is on the screen (classic panels) and its frame holds the client point.
bool classicMicroviewContains(LayoutPoint point);
// Offers a click at the cursor to the classic mini-map; true when it took it.
bool classicMicroviewTakesClick(int button);
// The map hex the classic mini-map shows at a client point, and the hex at the mini-maps' centre.
MapHex classicMicroviewHexAt(LayoutPoint point);
MapHex microviewsCentreHex();
// Both mini-maps centred on the hex and drawn anew.
void followMicroviewDrag(int column, int row);
// Both mini-maps drawn anew from the map.
void redrawMicroviews();
// After a display option changed: the framework mini-map panel presents itself when open; with the
// classic panels the classic mini-map is redrawn and its box presented.
void presentMicroviews();
// After a game was loaded: the mini-maps centred on the map view's centre and drawn anew.
void centerMicroviewsAfterLoad();
