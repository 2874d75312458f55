// The game's mouse cursors: file names, fallbacks and built-in hot spots.
#include "graphics/cursor_table.h"

#include <algorithm>

namespace {

using enum CursorId;
using S = SystemCursorShape;

constexpr std::array<CursorEntry, cursorTableSize - 1> entries{{
    {arrow, "curarrow", "", S::arrow},
    {north, "southcur", "NORTHCURSOR", S::none},
    {northEast, "southeas", "NORTHEASTCURSOR", S::none},
    {east, "cur00002", "EASTCURSOR", S::none},
    {southEast, "southwes", "SOUTHEASTCURSOR", S::none},
    {south, "cur00001", "SOUTHCURSOR", S::none},
    {southWest, "westcurs", "SOUTHWESTCURSOR", S::none},
    {west, "eastcurs", "WESTCURSOR", S::none},
    {northWest, "northeas", "NORTHWESTCURSOR", S::none},
    {finger, "cursor1", "FINGERCURSOR", S::none},
    {pointer, "crosshai", "NULLCURSOR", S::none},
    {crosshair, "cur00003", "CROSSHAIRCURSOR", S::none},
    {assault, "assault", "CROSSHAIRCURSOR", S::none},
    {bombard, "bombard", "CROSSHAIRCURSOR", S::none},
    {airBombard, "airBombard", "CROSSHAIRCURSOR", S::none},
    {circles, "circlesc", "CIRCLESCURSOR", S::none},
    {box, "boxcurso", "BOXCURSOR", S::none},
    {wait, "curwait", "", S::wait},
    {sizeNorthSouth, "cursizens", "", S::sizeNorthSouth},
    {sizeNorthEastSouthWest, "cursizenesw", "", S::sizeNorthEastSouthWest},
    {sizeWestEast, "cursizewe", "", S::sizeWestEast},
    {sizeNorthWestSouthEast, "cursizenwse", "", S::sizeNorthWestSouthEast},
}};

constexpr std::array<BuiltInCursor, 13> builtIns{{
    {"NORTHCURSOR", 16, 1},
    {"NORTHEASTCURSOR", 27, 5},
    {"EASTCURSOR", 30, 16},
    {"SOUTHEASTCURSOR", 26, 26},
    {"SOUTHCURSOR", 15, 30},
    {"SOUTHWESTCURSOR", 6, 24},
    {"WESTCURSOR", 1, 15},
    {"NORTHWESTCURSOR", 5, 4},
    {"FINGERCURSOR", 6, 2},
    {"NULLCURSOR", 5, 1},
    {"CROSSHAIRCURSOR", 15, 16},
    {"CIRCLESCURSOR", 20, 1},
    {"BOXCURSOR", 16, 12},
}};

}  // namespace

const std::array<CursorEntry, cursorTableSize - 1>& cursorEntries()
{
    return entries;
}

const CursorEntry* findCursorEntry(CursorId id)
{
    const auto index = static_cast<int>(id);
    if (index < 1 || index >= static_cast<int>(cursorTableSize))
        return nullptr;
    return &entries[static_cast<std::size_t>(index - 1)];
}

const std::array<BuiltInCursor, 13>& builtInCursors()
{
    return builtIns;
}

const BuiltInCursor* findBuiltInCursor(std::string_view resource)
{
    const auto it = std::ranges::find(builtIns, resource, &BuiltInCursor::resource);
    return it == builtIns.end() ? nullptr : &*it;
}
