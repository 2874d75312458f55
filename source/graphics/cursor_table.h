// The game's mouse cursors: the table of the 22 cursors with the names of their replacement files,
// the built-in picture or system shape each falls back to, and the built-in pictures' hot spots.
// Plain data shared by the program, the tests and the art generator.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// Entries of the cursor table; 0 is empty.
enum class CursorId : int {
    none = 0,
    arrow,
    north,
    northEast,
    east,
    southEast,
    south,
    southWest,
    west,
    northWest,
    finger,
    pointer,
    crosshair,
    assault,
    bombard,
    airBombard,
    circles,
    box,
    wait,
    sizeNorthSouth,
    sizeNorthEastSouthWest,
    sizeWestEast,
    sizeNorthWestSouthEast,
};
inline constexpr std::size_t cursorTableSize = 23;

// The window system's own shapes that some entries fall back to.
enum class SystemCursorShape : unsigned char { none, arrow, wait, sizeNorthSouth, sizeNorthEastSouthWest, sizeWestEast,
                                               sizeNorthWestSouthEast };

struct CursorEntry {
    CursorId id;
    // Replacement files are "Cursors/<fileName>.ani" or ".cur" in the game's folders. Several names
    // do not match their direction (the north cursor's file is "southcur"); files are looked up by
    // exactly these names.
    std::string_view fileName;
    std::string_view resource;       // the built-in picture; empty for the system's shapes
    SystemCursorShape systemShape;   // the system's shape; none for built-in pictures
};

// Entries 1 to 22 in table order.
const std::array<CursorEntry, cursorTableSize - 1>& cursorEntries();
const CursorEntry* findCursorEntry(CursorId id);

// A built-in picture: 32 x 32 pixels with its hot spot from the top-left.
struct BuiltInCursor {
    std::string_view resource;
    int hotX;
    int hotY;
};
inline constexpr int builtInCursorSide = 32;
// The 13 built-in pictures.
const std::array<BuiltInCursor, 13>& builtInCursors();
const BuiltInCursor* findBuiltInCursor(std::string_view resource);
