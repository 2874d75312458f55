// The mini-map: the whole map (or as much as fits) at two pixels per hex, with a rectangle for the
// part the map view shows. One record per mini-map: the classic one on the screen buffer and the
// one the map-side microview panel embeds. Here: the record, its geometry, scrolling, centring,
// hit tests, and the "both" rule that picks the mini-maps on show.
#pragma once

#include "platform/draw_target.h"
#include "graphics/map_geometry.h"
#include "graphics/screen_layout.h"

#include <cstdint>
#include <functional>
#include <vector>

struct Microview {
    // The variable holding the context the mini-map draws into; null for the screen drawing buffer.
    DrawContext** targetDc = nullptr;
    int columns = 0;  // hexes shown: from the largest column and row, so a map that fits shows
    int rows = 0;     // its columns 0 .. largest - 1
    int screenX = 0;  // offset of the record's coordinates from the client area (hit tests only)
    int screenY = 0;
    int frameX = 0;  // the framed box
    int frameY = 0;
    int frameWidth = 0;
    int frameHeight = 0;
    int imageX = 0;  // top left of the map image, 14-pixel bands kept around it for the arrows
    int imageY = 0;
    int firstColumn = 0;  // the hex at the image's top left
    int firstRow = 0;
    int viewX = 0;  // the rectangle of the map view's part
    int viewY = 0;
    int viewWidth = 0;
    int viewHeight = 0;
    std::uint8_t viewRectShown = 0;
};

// The classic mini-map; its frame follows the screen layout's microviewRect.
extern Microview classicMicroview;

// Scroll directions of the mini-map (the map view's compass numbers) and "none".
enum MicroviewDirection : int {
    kMicroNorth = 0,
    kMicroEast = 2,
    kMicroSouth = 4,
    kMicroWest = 6,
    kMicroNone = 8,
};
inline constexpr int kMicroBand = 14;    // the scroll band around the image
inline constexpr int kNoMicroHex = 700;  // microviewHexAtPoint's answer off the image

// The map-side panel's mini-map, once the panel exists: its record, whether the panel is shown,
// how it presents its picture and how it is told to redraw.
struct PanelMicroviewLink {
    Microview* record = nullptr;
    std::function<bool()> shown;
    std::function<void()> present;
    std::function<void()> flagRedraw;
};
void setPanelMicroview(PanelMicroviewLink link);
// The panel's record when the panel exists and is shown; else null.
Microview* shownPanelMicroview();
// Shows the panel's picture after its mini-map was drawn (nothing without the panel).
void presentPanelMicroview();
// The mini-maps the "both" routines address: the panel's when shown, the classic one while the
// framework panels are off.
std::vector<Microview*> shownMicroviews();

// The context a record draws into (null before the screen buffers exist).
DrawContext* microviewDc(const Microview& view);
// The classic record's frame and image origin from the screen layout.
void layOutClassicMicroview();

// Columns and rows shown, then the image origin centred in the frame.
void computeMicroviewExtent(Microview& view);

// Cell i, j of the image: its hex and its top-left pixel (2 by 2).
struct MicroviewCell {
    int column = 0;
    int row = 0;
    int x = 0;
    int y = 0;
};
MicroviewCell microviewCell(const Microview& view, int i, int j);
// Whether a hex lies in the shown part.
bool microviewShowsHex(const Microview& view, int column, int row);

void centerMicroview(Microview& view, int column, int row);
// Both mini-maps (the panel's is flagged for a redraw).
void centerMicroviewsOn(int column, int row);
// The hex at the centre of the classic mini-map while the framework panels are off, else of the panel's.
MapHex microviewCentreHex();
bool canScrollMicroview(const Microview& view, int direction);
void scrollMicroviewStep(Microview& view, int direction);
// The direction a point (relative to the screen origin; key 0, the mouse) or an arrow key would
// scroll, or kMicroNone.
int microviewHitTest(const Microview& view, int key, int x, int y);
// The hex under the cursor (client coordinates), or (kNoMicroHex, kNoMicroHex).
MapHex microviewHexAtPoint(const Microview& view, LayoutPoint cursor);
// Whether a point (client coordinates) lies in the frame box, and in the image.
bool microviewFrameHolds(const Microview& view, LayoutPoint cursor);
bool microviewImageHolds(const Microview& view, LayoutPoint cursor);
// Nothing of the mini-map is drawn: the replay, and the force editor while the classic information
// box covers it.
bool microviewHidden(const Microview& view);
