// The mini-map's services the map view and the main window call. Incomplete: the mini-map arrives
// with its own issue; until then these draw nothing.
#pragma once

#include "graphics/map_geometry.h"

// Erases the view rectangle on the mini-maps before the view moves, and draws it again after.
void eraseMicroviewViewRect();
void drawMicroviewFrame();
// Brings the mini-map up to date at one hex.
void updateMicroviewAtHex(int column, int row, bool noPresent);

// The classic mini-map is on the screen (classic panels) and holds the client point.
bool classicMicroviewContains(LayoutPoint point);
// Offers a click at the cursor to the classic mini-map; true when it took it.
bool classicMicroviewClick(int button);
// The map hex the classic mini-map shows at a client point, and the hex at its centre.
MapHex microviewHexAtPoint(LayoutPoint point);
MapHex microviewCentreHex();
// Both mini-maps show the hex in their middle.
void centerMicroviewsOn(int column, int row);
// The mini-maps drawn anew from the map.
void refreshMicroview();
// After a display option changed: the framework mini-map panel presents itself when open; with the
// classic panels the classic mini-map is redrawn and its rectangle presented.
void presentMicroviews();
