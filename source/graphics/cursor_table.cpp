// The cursor table and the shipped cursors with their hot spots.
#include "graphics/cursor_table.h"

#include <algorithm>

namespace {

using enum CursorFallback;

// Holds three constant tables and the lookups over them: cursor entries, shipped cursors and order
// cursor files. An entry whose fallback is builtIn carries a name that leads, by exact text, to a
// shipped cursor and its hot spot; entries with a system fallback leave that name empty. Rows run
// in entry order from 1, so entry n sits at index n - 1.
constexpr CursorTableEntry kTable[kCursorEntries] = {
    {1, "arrow", "curarrow", systemArrow, {}},
    // The scrolling arrows' replacement files are named after other directions; a replacement is
    // looked up by exactly these names.
    {2, "north", "southcur", builtIn, "NORTHCURSOR"},
    {3, "north-east", "southeas", builtIn, "NORTHEASTCURSOR"},
    {4, "east", "cur00002", builtIn, "EASTCURSOR"},
    {5, "south-east", "southwes", builtIn, "SOUTHEASTCURSOR"},
    {6, "south", "cur00001", builtIn, "SOUTHCURSOR"},
    {7, "south-west", "westcurs", builtIn, "SOUTHWESTCURSOR"},
    {8, "west", "eastcurs", builtIn, "WESTCURSOR"},
    {9, "north-west", "northeas", builtIn, "NORTHWESTCURSOR"},
    {10, "finger", "cursor1", builtIn, "FINGERCURSOR"},
    {11, "default pointer", "crosshai", builtIn, "NULLCURSOR"},
    {12, "crosshair", "cur00003", builtIn, "CROSSHAIRCURSOR"},
    {13, "assault", "assault", builtIn, "CROSSHAIRCURSOR"},
    {14, "bombard", "bombard", builtIn, "CROSSHAIRCURSOR"},
    {15, "air bombard", "airBombard", builtIn, "CROSSHAIRCURSOR"},
    {16, "circles", "circlesc", builtIn, "CIRCLESCURSOR"},
    {17, "box", "boxcurso", builtIn, "BOXCURSOR"},
    {18, "wait", "curwait", systemWait, {}},
    {19, "size north-south", "cursizens", systemSizeNorthSouth, {}},
    {20, "size north-east/south-west", "cursizenesw", systemSizeNorthEastSouthWest, {}},
    {21, "size west-east", "cursizewe", systemSizeWestEast, {}},
    {22, "size north-west/south-east", "cursizenwse", systemSizeNorthWestSouthEast, {}},
};

// Every built-in name used in kTable must have a row here, spelled the same, or findBuiltInCursor
// returns null for it. Hot spots count from 0, so both numbers must stay below kBuiltInCursorSize.
constexpr BuiltInCursor kBuiltIn[] = {
    {"NORTHCURSOR", 16, 1},     {"NORTHEASTCURSOR", 27, 5}, {"EASTCURSOR", 30, 16},    {"SOUTHEASTCURSOR", 26, 26},
    {"SOUTHCURSOR", 15, 30},    {"SOUTHWESTCURSOR", 6, 24}, {"WESTCURSOR", 1, 15},     {"NORTHWESTCURSOR", 5, 4},
    {"FINGERCURSOR", 6, 2},     {"NULLCURSOR", 5, 1},       {"CROSSHAIRCURSOR", 15, 16}, {"CIRCLESCURSOR", 20, 1},
    {"BOXCURSOR", 16, 12},
};

// These names repeat the fileName of entries 13 to 15. The hot spot equals that of
// CROSSHAIRCURSOR, their fallback, so the point clicked is the same whichever picture is shown.
constexpr OrderCursorFile kOrderFiles[] = {
    {"assault", 15, 16},
    {"bombard", 15, 16},
    {"airBombard", 15, 16},
};

}  // namespace

std::span<const CursorTableEntry> cursorTable() { return kTable; }
std::span<const BuiltInCursor> builtInCursors() { return kBuiltIn; }
std::span<const OrderCursorFile> orderCursorFiles() { return kOrderFiles; }

// The comparison is case-sensitive, so "NORTHCURSOR" finds hot spot (16, 1) while "northcur" gives
// null. The result points into the constant table: it stays valid for the whole run and the caller
// must not free it.
const BuiltInCursor* findBuiltInCursor(std::string_view name)
{
    const auto it = std::find_if(std::begin(kBuiltIn), std::end(kBuiltIn), [&](const BuiltInCursor& c) { return c.name == name; });
    return it == std::end(kBuiltIn) ? nullptr : &*it;
}

// The name is not checked against the table, so an unknown name still yields a path.
std::string builtInCursorPath(std::string_view name)
{
    return "Cursors/" + std::string(name) + ".cur";
}
