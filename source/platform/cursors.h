// Mouse cursors: system shapes, cursors from picture files with hot spots, set, show and hide.
#pragma once

#include "platform/window_types.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace platform {

class Cursor;  // a cursor shape; made by the functions below

enum class SystemCursor { arrow, wait, sizeWestEast, sizeNorthSouth, sizeNorthWestSouthEast, sizeNorthEastSouthWest,
                          cross, hand };

// The shared system cursor of that kind (lives as long as the program).
const Cursor* systemCursor(SystemCursor kind);

// A cursor from a file: ".cur" (hot spot from the file), ".ani" (its first frame), or any
// picture the toolkit reads (PNG...) with the hot spot given. Null when the file is missing or
// malformed.
std::shared_ptr<Cursor> loadCursorFromFile(const std::string& path, WindowPoint hotSpot = {0, 0});
// A cursor from the bytes of a ".cur" file (or of an ".ani" one: its first frame), such as one
// compiled into the program. Null when they are not a well-formed cursor.
std::shared_ptr<Cursor> loadCursorFromBytes(std::span<const std::uint8_t> bytes);
// The empty cursor: shown, it hides the pointer over the program's windows.
const Cursor* blankCursor();
WindowPoint cursorHotSpot(const Cursor& cursor);
WindowSize cursorSize(const Cursor& cursor);

// Makes the cursor the one shown over every window of the program (null: the arrow). Returns the
// previous one. The caller keeps a loaded cursor alive while it is set.
const Cursor* setCursor(const Cursor* cursor);
const Cursor* currentCursor();

// Show count: the cursor is visible while the count is 0 or more. Returns the new count.
int showCursor(bool show);

}  // namespace platform
