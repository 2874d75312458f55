// The program's own mouse cursors: the 22 loaded cursors by their entry of the shared cursor
// table, the cursor the hover logic chose, the busy cursor of long operations and the cursor
// saved while a dialog is being built.
#pragma once

#include "graphics/cursor_table.h"

#include <array>
#include <memory>
#include <string_view>

namespace platform {
class Cursor;
}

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
inline constexpr std::size_t kGameCursorSlots = kCursorEntries + 1;

// The cursor last chosen by the hover logic of the dialogs and the map; null until the cursors
// are loaded.
extern const platform::Cursor* currentCursor;

// The loaded cursors by entry (entry 0 and entries not loaded are null).
const std::array<const platform::Cursor*, kGameCursorSlots>& gameCursorTable();
const platform::Cursor* gameCursor(CursorId id);

// "Cursors/<name>.cur" when there is no "Cursors/<name>.ani" or the .cur lies in a folder of
// higher priority, else the .ani; a file that is not a cursor is passed over for the other one.
// Then the fallback: a shipped cursor ("Cursors/<builtInName>.cur" in the game's folders) or a
// system shape. While a shipped cursor is missing the system's nearest shape stands in, so a
// cursor is never empty.
std::shared_ptr<const platform::Cursor> loadCursorFile(std::string_view name, CursorFallback fallback,
                                                       std::string_view builtInName = {});

// Loads (again) the 22 cursors in table order; `currentCursor` becomes the arrow.
void loadCursors();
// The system arrow is shown and becomes `currentCursor`; the loaded cursors are dropped.
void releaseCursors();

// Shows `cursor` over the program's windows; `currentCursor` stays. An empty cursor hides the pointer.
void setGameCursor(const platform::Cursor* cursor);
// Shows `currentCursor` again (the window asks when the pointer enters it); the busy cursor while
// a busy section runs, the arrow before the cursors are loaded.
void setGameCursor();
// Shows the default arrow.
void showDefaultCursor();

// Busy sections of long operations. The first `setBusyCursor(true)` saves `currentCursor`; nested
// calls only show the wait cursor again; `setBusyCursor(false)` ends the section, makes the saved
// cursor current and shows it; a second `false` does nothing.
void setBusyCursor(bool on);
bool busyCursorShown();

// While a dialog is being built: the first call saves `currentCursor` (later ones until the restore
// keep that first one) and shows the wait cursor; the restore makes the saved cursor current and
// shows it. A restore without a save does nothing.
struct SavedGameCursor {
    bool on = false;
    const platform::Cursor* saved = nullptr;
};
extern SavedGameCursor savedGameCursor;
void saveGameCursorForBuild();
void restoreSavedGameCursor();
