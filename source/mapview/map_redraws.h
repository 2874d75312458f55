// The map view's entry points: whole-view passes and the one-step scroll, redrawing the map, one
// hex or a hex with its neighbours, the cursor frame, short hex animations, centring on a hex,
// continuous scrolling while a key is held or the mouse rests on an edge, and the click in the map
// area. Every subsystem brings the map up to date through these.
#pragma once

#include "graphics/map_geometry.h"
#include "graphics/view_metrics.h"
#include "platform/geometry.h"
#include "platform/region.h"

#include <cstddef>
#include <vector>

// Which positions a view pass draws.
enum MapRedrawKind : int {
    kRedrawAll = 0,                  // every visible position, off-map ones too
    kRedrawUnitHexes = 1,            // on-map hexes with a unit
    kRedrawSideToMoveUnitHexes = 4,  // on-map hexes whose top unit belongs to the side to move
    kRedrawAirfieldHexes = 5,        // playable hexes with an airfield
    kRedrawPortHexes = 6,            // playable hexes with a port
    kRedrawObjectiveHexes = 7,       // hexes with an objective value
    kRedrawUnitLayerOnly = 8,        // hexes with a unit: the unit layer alone
};

// Scroll directions of scrollMapOneStep: 0 north, then clockwise to 7 north-west; 8 none.
inline constexpr int kNoScrollDirection = 8;

// The whole-view pass of a kind (other values draw everything), with the overlays after it and,
// in the 3d views, the figures of every hex over all the terrain.
void drawMapView(int kind);
// A full pass visits over the ground only the positions the drawing modules list; off, it visits
// every position (the reference the listing is checked against).
void setAboveGroundListingEnabled(bool on);
// The rectangle of the map buffer a position's drawing may cover: its box at `box`, widened by
// how far a counter stack with its shadow or a 3d figure may stand out of it (the tiny views'
// counters outgrow their hexes).
platform::Rect hexDrawingReach(LayoutPoint box);
// Draws again, inside a rectangle of the map buffer alone, the pixels the whole-view pass of every
// position draws there (the ground, then what lies over the ground of each position reaching in,
// in the pass order); the overlays follow over the whole view. Nothing is shown.
void drawMapViewArea(const platform::Rect& area);
// The same inside a region of the map buffer.
void drawMapViewRegion(const platform::Region& region);
// Scrolls one step, moving the picture already drawn and painting only what was uncovered.
void scrollMapOneStep(int direction);
// Whether the kind's filter lets a position be drawn.
bool redrawKindAccepts(int kind, int column, int row);
// How many view passes are running (the outermost one draws the overlays).
extern int drawMapViewNesting;

// Redraws the map for a kind and shows it; with `onlyWithUnitOverlay`, only while range rings or
// the one-formation lines are shown.
void redrawMap(int kind = kRedrawAll, bool onlyWithUnitOverlay = false);
// While one lives, redrawMap draws nothing and only notes what was asked for: a step that changes
// the selection gathers the redraws it causes and then draws once, in parts when it can.
class HeldMapRedraws {
public:
    HeldMapRedraws();
    ~HeldMapRedraws();
    HeldMapRedraws(const HeldMapRedraws&) = delete;
    HeldMapRedraws& operator=(const HeldMapRedraws&) = delete;
    // A held redraw asked for more than the hexes with units.
    static bool moreThanUnitHexesAsked();
};
// Repaints what a full pass draws where the hexes' drawing may reach, and the edge arrows' places
// (blended once more by the present), and shows those rectangles. False, with nothing drawn, when
// more than `most` of the hexes lie in view.
bool redrawHexesInView(const std::vector<MapHex>& hexes, std::size_t most);
// Whether redrawHexesInView counts and draws the hex in the view as it stands.
bool hexInRedrawView(int column, int row);
// Shows a rectangle of the map back buffer in the window at once, composed with the dialogs.
void presentBufferRect(const platform::Rect& area);
// Repaints what a full pass draws where one hex's drawing may reach and shows it (unless
// `noPresent`); with the 3d figures of every hex when asked in the 3d views; the mini-map and unit
// panels follow unless `noPanels`. Nothing while "noupdate" is set or for a hex off the map.
void redrawHex(int column, int row, bool noPresent = false, bool with3dCounters = false, bool noPanels = false);
// A hex with the hexes around it: redrawAroundHex of the model (hex_map.h), through redrawHex.
// Moves the brass cursor frame; with `redraw`, repaints the old and the new hex.
void setCursorHex(int column, int row, bool redraw);
// Centres the view on an on-map hex and shows the whole screen.
void centerMapOnHex(int column, int row);
// After the view's origin moved: the map, the microview's frame and the dialogs over the map drawn
// once and the screen presented; `showNow` copies it to the window at once, else it is composed
// when it is shown.
void redrawMovedMap(bool showNow);
// Six frames of a named effect over the hex with its sound; nothing off the map.
void playHexAnimation(int column, int row, const char* soundName);
// The same as the rules ask for it through the core's hooks: a short named animation with its
// sound at a hex, and an effect such as "explosion1" shown at a hex.
void animateMapEffect(int column, int row, const char* name);
void showHexEffect(const char* name, int column, int row);
// Scrolls while a direction key is held (source 1..7, other values the up key) or while the
// mouse rests on a map edge (source 8).
void scrollMapWhileHeld(int source);
// A click in the map area: the undo snapshot, the clicked hex, then the click handler of the
// program state. 0 when nothing handled it or the cursor is outside the map area.
int clickMapAtCursor(bool rightButton);
// The clicked-hex steps alone: the previous click kept, the hex under the cursor stored.
MapHex setClickedHexFromCursor();

// A busy section: the busy cursor while it lives; nested sections restore the cursor of the
// outermost beginning.
class BusyCursorScope {
public:
    BusyCursorScope();
    ~BusyCursorScope();
    BusyCursorScope(const BusyCursorScope&) = delete;
    BusyCursorScope& operator=(const BusyCursorScope&) = delete;
};
