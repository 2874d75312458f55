// Incomplete: the map screen's hover texts (edges, turn gauge, control panel, what a click would
// do) arrive with the map-side panels; until then the first line names the hex under the mouse and
// its place, so a game can be followed, and the cursor stays as it is.
#include "panels/hover_texts.h"

#include "graphics/map_geometry.h"
#include "model/hex_map.h"
#include "model/hex_texts.h"
#include "model/stand_in_calls.h"

const platform::Cursor* hoverStatusTexts(std::string& first, std::string&)
{
    noteStandInCall("hoverStatusTexts");
    const MapHex hex = hexUnderCursor();
    if (isOnMap(hex.column, hex.row))
        first = locationText(hex.column, hex.row);
    return nullptr;
}
