// The map editor's operations on one hex.
#include "editor/map_editor_tools.h"

#include <cstring>
#include <string>

#include "base/text_conversion.h"
#include "graphics/map_geometry.h"
#include "graphics/map_zoom.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/hex_texts.h"
#include "model/player_prompts.h"
#include "model/scenario_state.h"
#include "panels/terrain_palette.h"
#include "ui/input_prompts.h"

namespace {

// Offsets for byteAt, which also takes a feature's number as the offset of that feature's side
// bits.
constexpr int kBorderByte = 43;
constexpr int kDistanceByte = 45;
constexpr int kPlaceNameLimit = 24;

// The neighbour across a side (the one whose side bit seen from the hex is `side`); false when
// none on the map has it.
bool neighbourAcross(int column, int row, int side, int& outColumn, int& outRow)
{
    // The search stops at the first neighbour that matches; without one, the output arguments keep
    // their old values.
    return anyNeighbour(column, row, [&](int c, int r) {
        if (hexsideBitToward(c, r, column, row) != side)
            return false;
        outColumn = c;
        outRow = r;
        return true;
    });
}

}  // namespace

int hexsideAtBufferPoint(int column, int row, int x, int y)
{
    const LayoutPoint box = hexToScreen(column, row);
    const int width = hexBoxWidth();
    const int height = hexBoxHeight();
    const int dx = x - box.x;
    const int dy = y - box.y;
    // This also keeps the divisions below from a zero size and the table indices within 0..1 and
    // 0..2.
    if (width <= 0 || height <= 0 || dx < 0 || dy < 0 || dx >= width || dy >= height)
        return 0x01;
    // Three columns of a third of the box by two rows of half of it.
    static constexpr int kSides[2][3] = {{0x20, 0x01, 0x02}, {0x10, 0x08, 0x04}};
    // In a box 60 wide and 50 high, the point (45, 30) gives row 30 * 2 / 50 = 1 and column 45 * 3
    // / 60 = 2, so side 0x04.
    return kSides[dy * 2 / height][dx * 3 / width];
}

int hexsideUnderCursor(int column, int row)
{
    // The cursor must be in buffer coordinates, because the hex's box is compared with it there.
    const LayoutPoint p = screenToMapBuffer(cursorPos.x, cursorPos.y);
    return hexsideAtBufferPoint(column, row, p.x, p.y);
}

void toggleHexsideFeature(int column, int row)
{
    const int tile = currentTerrainItem;
    if (!isOnMap(column, row) || tile < 1 || tile > kLastTerrainFeature)
        return;
    const int side = hexsideUnderCursor(column, row);
    std::uint8_t& value = terrainGrid[hexIndex(column, row)].byteAt(tile);
    // 0x40 marks the whole hex and is no side bit. Toggling side 0x02 on it would give 0x42, so it
    // is replaced by the side alone.
    if (value == 0x40)
        value = static_cast<std::uint8_t>(side);
    else
        value ^= static_cast<std::uint8_t>(side);
}

void toggleSharedHexside(int column, int row, int offset, int side)
{
    if (!isOnMap(column, row))
        return;
    std::uint8_t& own = terrainGrid[hexIndex(column, row)].byteAt(offset);
    own ^= static_cast<std::uint8_t>(side);
    // Read after the toggle: the neighbour is set to this state, not toggled itself, so two bytes
    // that disagreed about the shared side agree afterwards. Turning on 0x02 here turns on 0x10
    // there.
    const bool on = (own & side) != 0;
    int c = 0;
    int r = 0;
    if (!neighbourAcross(column, row, side, c, r))
        return;
    std::uint8_t& other = terrainGrid[hexIndex(c, r)].byteAt(offset);
    const auto opposite = static_cast<std::uint8_t>(oppositeHexsideBit(side));
    other = on ? static_cast<std::uint8_t>(other | opposite) : static_cast<std::uint8_t>(other & ~opposite);
}

void toggleBorder(int column, int row)
{
    toggleSharedHexside(column, row, kBorderByte, hexsideUnderCursor(column, row));
}

void toggleEdgeRiver(int column, int row, int feature)
{
    if (feature != kFeatureRiver && feature != kFeatureSuperRiver)
        return;
    // Set whether the click adds or removes a side, and not cleared here. highestDrawMode reads it
    // to keep offering the river modes once these feature bytes are in use.
    scenarioVariables.riversAlongEdges = 1;
    toggleSharedHexside(column, row, feature, hexsideUnderCursor(column, row));
}

void setHexDistance(int column, int row)
{
    if (!isOnMap(column, row))
        return;
    std::uint8_t& value = terrainGrid[hexIndex(column, row)].byteAt(kDistanceByte);
    const std::string prompt = "Please select a distance (0-999) to location " + std::to_string(column) + "," +
                               std::to_string(row) + ".";
    // The byte holds 254 at most, whatever the prompt says.
    value = static_cast<std::uint8_t>(playerPrompts().askNumber("Distance to Location", prompt, value, 0, 254));
}

void setHexEntrenchment(int column, int row)
{
    if (!makeHexRef(column, row).hexAllowsLandMovement())
        return;
    std::uint8_t& value = terrainGrid[hexIndex(column, row)].entrenchment;
    const std::string prompt = "Please set an entrenchment level (0-100) for location " + std::to_string(column) +
                               "," + std::to_string(row) + ".";
    value = static_cast<std::uint8_t>(playerPrompts().askNumber("Location Entrenchment Level", prompt, value, 0, 100));
}

int firstFreePlaceName()
{
    // Either sign makes a record free: no column, or an empty name even if a column is still
    // stored.
    for (int i = 0; i < kPlaceCount; ++i)
        if (placeNames[i].column == kOffMap || placeNames[i].name[0] == '\0')
            return i;
    return kPlaceCount;
}

bool editPlaceName(int column, int row)
{
    if (!isOnMap(column, row))
        return false;
    // A hex that already has a name reuses its record, so editing takes a free one only for a new
    // name.
    int index = findPlaceName(column, row);
    if (index >= kPlaceCount)
        index = firstFreePlaceName();
    if (index >= kPlaceCount)
        return false;
    PlaceRecord& place = placeNames[index];
    // A record read from a file may lack its terminator.
    std::string name(place.name, strnlen(place.name, sizeof place.name));
    name = cutUtf8(name, kPlaceNameLimit);
    const std::string prompt = "Please enter a name for location  " + std::to_string(column) + "," +
                               std::to_string(row) + ".";
    promptForText("Location Name", prompt, name, kPlaceNameLimit);
    // Cut again because the prompt may have changed the text; the first cut only limits what it
    // starts with.
    name = cutUtf8(name, kPlaceNameLimit);
    // Clearing the whole field first leaves no tail of a longer old name behind the new one.
    std::memset(place.name, 0, sizeof place.name);
    copyUtf8Cut(place.name, sizeof place.name, name);
    if (name.empty()) {
        place.column = kOffMap;
    } else {
        place.column = column;
        place.row = row;
    }
    // True also when the text was left as it was, so drawHexInMode redraws the whole map after
    // each completed prompt.
    return true;
}

// With the view starting at column 10, a buffer 800 wide and a spacing of 40, the limit is 10 +
// 800 / 40 / 2 = 20, and column 20 itself still counts as left.
bool isColumnInLeftHalfOfView(int column)
{
    // The back buffer is drawn at the view's own scale, so its width in columns needs no scaling.
    return column <= mapScrollOrigin.column + mapBufferRect.width / hexColumnSpacing() / 2;
}
