// The edge-scroll direction: the mouse zones of both layouts, the keypad, and the limits that keep
// the scroll origin within its margins around the map.
#include "mapview/edge_scroll.h"

#include "graphics/map_geometry.h"
#include "mapview/map_redraws.h"
#include "graphics/screen_buffers.h"
#include "model/hex_map.h"
#include "platform/input_state.h"

#include <array>
#include <cstddef>

namespace {

enum Direction : int {
    kNorth = 0, kNorthEast = 1, kEast = 2, kSouthEast = 3, kSouth = 4, kSouthWest = 5, kWest = 6,
    kNorthWest = 7, kNone = kNoScrollDirection,
};

// Keypad digits 0 to 9 as directions; 5 (and 0) scroll nowhere.
constexpr std::array<int, 10> kKeypadDirections{kNone,  kSouthWest, kSouth, kSouthEast, kWest,
                                               kNone,  kEast,      kNorthWest, kNorth, kNorthEast};

// The zones in the order they are tried; the last one that holds the point wins.
struct ZoneDirection {
    ScrollZone zone;
    int direction;
};
constexpr ZoneDirection kZoneOrder[] = {
    {kZoneNorthEast, kNorthEast}, {kZoneEast, kEast},   {kZoneSouthEast, kSouthEast}, {kZoneSouth, kSouth},
    {kZoneSouthWest, kSouthWest}, {kZoneWest, kWest},   {kZoneNorthWest, kNorthWest},
};

// Zones and the scroll band include their right and bottom edges.
bool holds(const LayoutRect& r, LayoutPoint p)
{
    return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}

bool insideMapArea(LayoutPoint p)
{
    return p.x >= mapAreaRect.x && p.x <= mapAreaRect.x + mapAreaRect.width - 1 && p.y >= mapAreaRect.y &&
           p.y <= mapAreaRect.y + mapAreaRect.height - 1;
}

}  // namespace

int mouseEdgeScrollDirection(LayoutPoint p)
{
    if (screenLayout.frameworkPanelsOn != 0) {
        // The band inside the map view's edges scrolls.
        if (!insideMapArea(p) || holds(edgeScrollRect, p))
            return kNone;
    } else if (insideMapArea(p) || !holds(edgeScrollRect, p)) {
        // The frame around the map view scrolls.
        return kNone;
    }
    int direction = kNorth;
    for (const ZoneDirection& z : kZoneOrder)
        if (holds(scrollZones[z.zone], p))
            direction = z.direction;
    return direction;
}

int edgeScrollDirection(int source)
{
    int direction = kNone;
    if (source == 0) {
        const platform::WindowPoint client = platform::screenToClient(mainWindow, platform::cursorPos());
        cursorPos = LayoutPoint{client.x, client.y};
        direction = mouseEdgeScrollDirection(cursorPos);
    } else {
        if (source < 1 || source > 9 || kKeypadDirections[static_cast<std::size_t>(source)] == kNone)
            return kNone;
        direction = kKeypadDirections[static_cast<std::size_t>(source)];
    }
    return limitScrollDirection(direction, mapMaxColumn - visibleHexColumns + 1, mapMaxRow - visibleHexRows + 1);
}

int scrollMarginOf(int viewMode)
{
    switch (viewMode) {
    case 1:
    case 5: return 5;
    case 3: return 20;
    case 4: return 40;
    case 6: return 80;
    default: return 10;
    }
}

int limitScrollDirection(int direction, int columnRange, int rowRange)
{
    const int m = scrollMarginOf(currentViewMode);
    const int c = mapScrollOrigin.column;
    const int r = mapScrollOrigin.row;
    // What is left of a diagonal when one of its parts is blocked: the other part, while the
    // origin is still within the map's range in that direction.
    const int east = c <= columnRange ? kEast : kNone;
    const int west = c >= -1 ? kWest : kNone;
    const int north = r >= -1 ? kNorth : kNone;
    const int south = r <= rowRange ? kSouth : kNone;
    if (r < -m - 1) {
        if (direction == kNorth) direction = kNone;
        else if (direction == kNorthEast) direction = east;
        else if (direction == kNorthWest) direction = west;
    }
    if (r > rowRange + m) {
        if (direction == kSouth) direction = kNone;
        else if (direction == kSouthEast) direction = east;
        else if (direction == kSouthWest) direction = west;
    }
    if (c < -m - 1) {
        if (direction == kWest) direction = kNone;
        else if (direction == kNorthWest) direction = north;
        else if (direction == kSouthWest) direction = south;
    }
    if (c > columnRange + m) {
        if (direction == kEast) direction = kNone;
        else if (direction == kNorthEast) direction = north;
        else if (direction == kSouthEast) direction = south;
    }
    return direction;
}

