// The program's mouse cursors: the 22 entries in the order the program keeps them, the file
// name a replacement cursor is looked up by, and what stands in when there is none: one of the
// 13 cursors we ship or a system shape. Shared by the cursor loader, the art generator and the
// tests.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

enum class CursorFallback : unsigned char {
    builtIn,  // the shipped cursor of `builtInName`
    systemArrow,
    systemWait,
    systemSizeNorthSouth,
    systemSizeNorthEastSouthWest,
    systemSizeWestEast,
    systemSizeNorthWestSouthEast,
};

struct CursorTableEntry {
    int entry;                     // 1 … 22
    std::string_view cursor;       // what it shows
    std::string_view fileName;     // replacement file "Cursors/<fileName>.ani|.cur"
    CursorFallback fallback;
    std::string_view builtInName;  // for builtIn: the shipped cursor's name
};

// A cursor we ship: 32 x 32 pixels, 32-bit colour, its hot spot from the top left.
struct BuiltInCursor {
    std::string_view name;
    int hotX;
    int hotY;
};

inline constexpr int kCursorEntries = 22;
inline constexpr int kBuiltInCursorSize = 32;

std::span<const CursorTableEntry> cursorTable();
std::span<const BuiltInCursor> builtInCursors();
// Null for a name we do not ship.
const BuiltInCursor* findBuiltInCursor(std::string_view name);
// The bytes of a built-in cursor's ".cur" file, compiled into the program; empty for a name we do
// not ship, and in a build made without the art generator.
std::span<const std::uint8_t> builtInCursorBytes(std::string_view name);
// Where a shipped cursor lies, relative to the "Graphics" folder: "Cursors/NORTHCURSOR.cur".
std::string builtInCursorPath(std::string_view name);
// The order cursors' own files, shipped under their replacement names (assault, bombard, air
// bombard), relative to the "Graphics" folder.
struct OrderCursorFile {
    std::string_view fileName;
    int hotX;
    int hotY;
};
std::span<const OrderCursorFile> orderCursorFiles();
