// Where the hexes of the map lie in the map back buffer: the scroll origin and the state of the
// map view, a hex's picture box, the hex under the mouse, the centre hex, centring the view, and
// the per-view sizes of counters and map texts.
#pragma once

#include "graphics/screen_layout.h"

class GameFont;

// A map column and row (not necessarily on the map).
struct MapHex {
    int column = 0;
    int row = 0;
    friend bool operator==(const MapHex&, const MapHex&) = default;
};

// The answer of the hit tests when no hex box holds the point.
inline constexpr int kNoHexUnderCursor = 700;
// cursorHex's column while no hex is framed.
inline constexpr int kNoCursorHex = 999;

// The map column and row shown at the top left of the view; either may be negative.
extern MapHex mapScrollOrigin;
// The largest scroll origin: the largest column (row) less the whole columns (rows) the view shows.
extern MapHex mapScrollRange;
// The hex framed by the brass cursor (column 999: none).
extern MapHex cursorHex;
// The last map click and the one before it.
extern MapHex clickedHex[2];

// The map view's overlay switches, saved with the options.
struct MapViewOverlays {
    int formationLineMode = 0;  // 0 none, 1 the selected unit's formation, 2 all formations
    int flagBytes = 0;          // not used by the drawing
    int rangeRingMode = 0;      // 0 none, 1 the selected unit, 2 every unit of the side to move
};
extern MapViewOverlays mapView;

// The last mouse position in client coordinates, kept by the main window procedure.
extern LayoutPoint cursorPos;

// The view mode the map is drawn in, 0..6 (anything else read as 2d Large).
int mapViewMode();
int hexBoxWidth();
int hexBoxHeight();
int hexColumnSpacing();
int hexRowHeight();

// The top-left corner of a hex's picture box in the map back buffer. Even columns lie half a row
// lower; the scroll origin only translates every hex alike.
LayoutPoint hexToScreen(int column, int row);
// The hex whose box holds a point of the map back buffer; the left column wins up to the middle
// of two columns' overlap. {700, 700} when no box holds it. May be off the map.
MapHex hexAtBufferPoint(LayoutPoint point);
// The same for a point of the screen (client coordinates), through the zoom.
MapHex hexUnderScreenPoint(int x, int y);
// The hex under cursorPos.
MapHex hexUnderCursor();
// The hex in the middle of the view.
MapHex mapViewCenterHex();
// The whole picture box of the hex lies inside the map view.
bool isHexWhollyVisible(int column, int row);

// Chooses the scroll origin that centres the hex, allowing two columns and rows beyond each map
// edge and centring a map smaller than the view. Draws nothing.
void centerMapOn(int column, int row);
// Moves the origin so that the hex lies under the mouse again (after a view or zoom change);
// a hex off the map centres the map's middle. Draws nothing.
void keepHexUnderCursor(int column, int row);
// Recomputes mapScrollRange from the map size and the view.
void updateMapScrollRange();

// Counter sizes and stacking of the current view.
bool isSmallMapView();
bool isLargeMapView();
int counterBoxWidth();
int counterBoxHeight();
int maxCountersShown();
int counterStackStep();
// The font of texts on the map in the current view.
GameFont& mapLabelFont();
