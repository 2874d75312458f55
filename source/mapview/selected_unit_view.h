// The map view following the selected unit: centring on it, moving the cursor frame to it, and
// the hexes whose drawing the selection decides.
#pragma once

#include "graphics/map_geometry.h"
#include "graphics/screen_layout.h"
#include "mapview/map_redraws.h"

#include <cstddef>
#include <optional>
#include <vector>

// Centres the map on the selected unit when it is on the map but not wholly visible; true when
// the view moved.
bool centerOnSelectedUnit();
// Moves the cursor frame to the selected unit's hex when it is on the map.
void moveCursorToSelectedUnit();
// The on-map hexes whose drawing depends on the selection, each once: the selected unit's stack,
// every hex holding a unit of the selected formation while formations are highlighted, the steps
// and target of the path shown, and in the deployment editor and move planning the entries of
// the formation's current objective track (their labels).
std::vector<MapHex> selectionMarkedHexes();
// Those of them a hex redraw reaches in the view as it stands, or nothing once more than `most`
// of those differ.
std::optional<std::vector<MapHex>> selectionMarkedHexesInView(std::size_t most);

// A step that changes the selection (a click on a stack, the next formation) draws again only
// the hexes whose look the selection decides, before and after it, and `alsoChanged`; the map
// redraws the step causes meanwhile are held. A full pass instead when the view moved, the side
// changed, overlays or 3d figures are shown (they reach across many hexes), something asked for
// more than the unit hexes, or too many hexes changed. Without `finish` nothing is drawn.
class SelectionRedraw {
public:
    explicit SelectionRedraw(std::vector<MapHex> alsoChanged = {});
    void finish();

private:
    // What decides where every hex shows and how: while all of it stays, a hex looks the same
    // unless what it shows changed.
    struct ViewStanding {
        MapHex origin;
        LayoutPoint pixelOffset;
        LayoutRect buffer;
        LayoutPoint zoomShift;
        float zoom;
        int view;
        int side;
        int state;

        static ViewStanding now();
        bool operator==(const ViewStanding& o) const;
    };

    ViewStanding standing_ = ViewStanding::now();
    std::vector<MapHex> before_;
    bool tooMany_ = false;
    std::optional<HeldMapRedraws> held_{std::in_place};
};
