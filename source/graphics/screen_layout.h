// The screen layout: from the client size, every rectangle the drawing, hit testing and edge
// scrolling use, in the map-only arrangement (framework panels) and the classic one with the drawn
// control panel; and the map back buffer's metrics derived from the map view.
#pragma once

#include "platform/geometry.h"

#include <cstdint>

// Left or x, top or y, width, height, in client pixels.
struct LayoutRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const LayoutRect&, const LayoutRect&) = default;
};

using LayoutPoint = platform::Point;
using LayoutSize = platform::Size;

struct ScreenLayout {
    std::uint8_t frameworkPanelsOn = 0;  // 1 after computeMapOnlyLayout, 0 after computePanelLayout
    std::uint8_t screenLayoutReady = 0;  // set by both
    float layoutScale = 1.0f;            // map view metrics to map back buffer metrics
};

// A classic box with the two leading values the box drawing passes along (both 0).
struct LeadRect {
    int lead0 = 0;
    int lead1 = 0;
    LayoutRect rect;
};

struct MicroviewBox {
    int lead0 = 0;
    int lead1 = 0;
    LayoutRect rect;
    int innerX = 0;  // the picture inside the frame
    int innerY = 0;
};

// The cells of the edge-scroll grid, by column and row (0 to 2): index row * 3 + column.
enum ScrollZone : int {
    kZoneNorthWest = 0, kZoneNorth = 1, kZoneNorthEast = 2,
    kZoneWest = 3, kZoneCentre = 4, kZoneEast = 5,
    kZoneSouthWest = 6, kZoneSouth = 7, kZoneSouthEast = 8,
};

extern ScreenLayout screenLayout;
extern LayoutSize screenSize;      // the client size (capped to the back buffer by the layouts)
extern LayoutSize layoutArea;
extern LayoutPoint plaqueOrigin;
extern LayoutRect mapAreaRect;     // the map view on the screen
extern LayoutRect mapViewFrame;    // the map view with its drawn border
extern LayoutRect edgeScrollRect;
extern LayoutRect scrollZones[9];  // the centre cell is computed but never tested
extern LayoutRect statusLineRect;
extern LayoutRect classicStatusLineRect;  // the copy the classic status line draws with
extern int controlPanelLeft;
extern int controlPanelTop;
extern int controlPanelWidth;
// The control panel's first button row, below the unit and turn boxes that start at
// `controlPanelTop`; the deployment editor's mode box hangs from it too.
int controlPanelButtonTop();
extern LeadRect unitBoxRect;
extern LayoutRect hexBoxRect;
extern MicroviewBox microviewRect;
extern int visibleHexColumns;
extern int visibleHexRows;
extern LayoutPoint mapPixelOffsetBase;
extern LayoutPoint mapPixelOffset;
// The part of the map back buffer that the map view shows at zoom 1.0.
extern LayoutRect mapBufferRect;
// The view mode the map is drawn in (0 2d Large … 6 2d Ultra Tiny).
extern int currentViewMode;

// The view mode's hex metrics, from the shared view table.
int hexBoxWidthOf(int viewMode);
int hexBoxHeightOf(int viewMode);
int hexColumnSpacingOf(int viewMode);
int hexRowHeightOf(int viewMode);

// The map takes the whole usable area (the map-side panels float over it).
void computeMapOnlyLayout();
// The classic arrangement: the map view, a control panel column on the right, a status line.
void computePanelLayout();
// Stores the scale and derives the map back buffer's rectangle and offsets; sets zoom 1.0.
// Returns the previous scale.
float setMapZoom(float scale);

// The program states that show the map: play, map editor, deployment editor, replay, planning.
bool isMapState();
bool isMapState(int state);
