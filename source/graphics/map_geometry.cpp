// Hex positions in the map back buffer, the hit test, the centre hex and centring the view.
#include "graphics/map_geometry.h"

#include "fonts/font_table.h"
#include "graphics/map_zoom.h"
#include "graphics/view_metrics.h"
#include "model/hex_map.h"

#include <algorithm>

// Converts between map hexes and pixels of the map back buffer, and picks the scroll origin.
// hexToScreen and hexAtBufferPoint work in opposite directions on the same parity terms, so a
// change to one needs the matching change in the other. Both read mapScrollOrigin, mapPixelOffset
// and the metrics of currentViewMode; centerMapOn and keepHexUnderCursor move the origin and leave
// redrawing to the caller.
MapHex mapScrollOrigin;
MapHex mapScrollRange;
MapHex cursorHex{kNoCursorHex, 0};
MapHex clickedHex[2];
MapViewOverlays mapView;

namespace {

// Oddness that holds for negative origins too (the view may start left of column 0).
constexpr int odd(int v) { return v & 1; }

const ViewMetrics& metrics() { return viewMetrics(currentViewMode); }

// The centring rule of one axis: visible whole hexes `visible`, largest map index `largest`.
int centredOrigin(int target, int visible, int largest)
{
    // Positive only when the view shows more than the map holds. With 40 visible, largest 20 and
    // scale 1, slack is 10 and both limits become -10, whatever the target.
    const int slack = static_cast<int>(static_cast<float>((visible - largest) / 2) * screenLayout.layoutScale);
    if (slack > 1)
        return std::max(-slack, std::min(largest - visible + slack, target - visible / 2));
    // With 20 visible and largest 100, the origin stays within -2 to 82: target 50 gives 40,
    // target 95 gives 82.
    return std::max(-2, std::min(largest - visible + 2, target - visible / 2));
}

}  // namespace

int mapViewMode() { return metrics().mode; }
int hexBoxWidth() { return metrics().boxWidth; }
int hexBoxHeight() { return metrics().boxHeight; }
int hexColumnSpacing() { return metrics().columnSpacing; }
int hexRowHeight() { return metrics().rowHeight; }

LayoutPoint hexToScreen(int column, int row)
{
    const int dc = column - mapScrollOrigin.column;
    const int dr = row - mapScrollOrigin.row;
    // With an odd origin column, a and b keep the half-row shift tied to the map column's own
    // parity. For H 40, origin column 1 and no pixel offset, the origin row starts at -60 in
    // column 1 and at -40 in column 2.
    const int a = odd(mapScrollOrigin.column) & odd(dc);
    const int b = odd(mapScrollOrigin.column);
    const int p = 1 - odd(dc);
    const int C = hexColumnSpacing();
    const int H = hexRowHeight();
    return LayoutPoint{mapBufferRect.x + dc * C - mapPixelOffset.x,
                       mapBufferRect.y + (dr + a - b - 1) * H + (p * H) / 2 - mapPixelOffset.y};
}

MapHex hexAtBufferPoint(LayoutPoint point)
{
    const int C = hexColumnSpacing();
    const int H = hexRowHeight();
    const int W = hexBoxWidth();
    const int Hb = hexBoxHeight();
    // The extra columns and rows cover boxes cut by the view's edges, as the scan starts up to two
    // rows above the buffer's top.
    const int columns = mapBufferRect.width / C + 2;
    const int rows = mapBufferRect.height / H + 3;
    const int oc = mapScrollOrigin.column;
    for (int i = 0; i < columns; ++i) {
        // The boxes are tested shifted by half the overlap, so the left column of two wins up to
        // the middle of their overlap.
        const int left = i * C - mapPixelOffset.x - mapPixelOffset.x / 2 + mapBufferRect.x;
        if (point.x < left || point.x > left + W - 1)
            continue;
        const int firstTop = ((i + 1) % 2) * H / 2 - (odd(oc) + 1) * H - mapPixelOffset.y - mapPixelOffset.y / 2 +
                             mapBufferRect.y;
        for (int j = 0; j < rows; ++j) {
            const int top = firstTop + j * H;
            // odd(oc & i) is term a of hexToScreen, taken back out: 1 only when the origin column
            // and i are both odd.
            if (point.y >= top && point.y <= top + Hb - 1)
                return MapHex{oc + i, mapScrollOrigin.row + j - odd(oc & i)};
        }
    }
    return MapHex{kNoHexUnderCursor, kNoHexUnderCursor};
}

MapHex hexUnderScreenPoint(int x, int y) { return hexAtBufferPoint(screenToMapBuffer(x, y)); }

MapHex hexUnderCursor() { return hexUnderScreenPoint(cursorPos.x, cursorPos.y); }

MapHex mapViewCenterHex()
{
    // Halves the same whole-hex counts as centerMapOn, so centring on this hex keeps the origin
    // unless a limit clamps it.
    return MapHex{mapScrollOrigin.column + mapBufferRect.width / hexColumnSpacing() / 2,
                  mapScrollOrigin.row + mapBufferRect.height / hexRowHeight() / 2};
}

bool isHexWhollyVisible(int column, int row)
{
    const LayoutPoint p = hexToScreen(column, row);
    return p.x >= mapBufferRect.x && p.x <= mapBufferRect.x + mapBufferRect.width - hexBoxWidth() &&
           p.y >= mapBufferRect.y && p.y <= mapBufferRect.y + mapBufferRect.height - hexBoxHeight();
}

void centerMapOn(int column, int row)
{
    mapScrollOrigin.column = centredOrigin(column, mapBufferRect.width / hexColumnSpacing(), mapMaxColumn);
    mapScrollOrigin.row = centredOrigin(row, mapBufferRect.height / hexRowHeight(), mapMaxRow);
}

void keepHexUnderCursor(int column, int row)
{
    if (!isOnMap(column, row)) {
        centerMapOn(mapMaxColumn / 2, mapMaxRow / 2);
        return;
    }
    const MapHex under = hexUnderCursor();
    // With the mouse outside every hex box there is no place to keep: centre the hex instead.
    if (under.column == kNoHexUnderCursor) {
        centerMapOn(column, row);
        return;
    }
    const MapHex centre = mapViewCenterHex();
    // Offsets the centre by the mouse's distance from it. For hex (30, 20), mouse over (12, 8) and
    // centre (10, 10), the view centres on (28, 22), so the hex lies two columns right and two
    // rows up, like the mouse. Near a map edge the limits win.
    centerMapOn(column + centre.column - under.column, row + centre.row - under.row);
}

void updateMapScrollRange()
{
    mapScrollRange = MapHex{mapMaxColumn - mapBufferRect.width / hexColumnSpacing(),
                            mapMaxRow - mapBufferRect.height / hexRowHeight()};
}

bool isSmallMapView()
{
    const int mode = mapViewMode();
    return mode == 1 || mode == 3;
}

// Not the opposite of isSmallMapView: modes 4, 5 and 6 are neither.
bool isLargeMapView()
{
    const int mode = mapViewMode();
    return mode == 0 || mode == 2;
}

namespace {

// Counter sizes by class of view: large and huge, small, tiny.
int viewClass()
{
    switch (mapViewMode()) {
    case 1:
    case 3:
        return 1;
    case 4:
    case 6:
        return 2;
    default:
        return 0;
    }
}

}  // namespace

int counterBoxWidth() { return viewClass() == 0 ? 31 : 17; }
int counterBoxHeight() { return viewClass() == 0 ? 31 : 16; }
int maxCountersShown()
{
    constexpr int shown[3] = {5, 3, 1};
    return shown[viewClass()];
}
int counterStackStep() { return viewClass() == 0 ? 2 : 1; }

GameFont& mapLabelFont()
{
    switch (mapViewMode()) {
    case 1:
        return SmallMapFont;
    case 5:
        return HugeMapFont;
    default:
        return MapFont;
    }
}
