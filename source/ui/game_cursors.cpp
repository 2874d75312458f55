// The program's own mouse cursors: loading them from replacement files or the built-in pictures,
// showing them and the saved cursors of busy sections and dialogs being built.
#include "ui/game_cursors.h"

#include "files/data_file_lookup.h"
#include "graphics/built_in_cursors.h"
#include "platform/cursors.h"

#include <string>

// Holds the mouse cursors of the program and decides which one is showing. loadCursors fills a
// table from data files, built-in pictures or system shapes, in that order of preference; until
// then lookups give null and the wait and default cursors come from the system. This pointer owns
// nothing and names the cursor to return to: busy sections and dialog builds each save it, show
// the wait cursor without changing it, and write the saved value back at the end. releaseCursors
// therefore has to clear every such pointer before the cursors themselves go.
const platform::Cursor* currentCursor = nullptr;

namespace {

// The two arrays run in parallel: owned keeps each cursor alive and table holds the plain pointers
// handed to callers, so an entry must change in both.
struct LoadedCursors {
    std::array<std::shared_ptr<const platform::Cursor>, cursorTableSize> owned;
    std::array<const platform::Cursor*, cursorTableSize> table{};
    bool loaded = false;
};

LoadedCursors& loadedCursors()
{
    // Built on the first call, so it is ready whatever the order in which globals are initialised.
    static LoadedCursors cursors;
    return cursors;
}

// A cursor that lives as long as the program needs no owner.
std::shared_ptr<const platform::Cursor> unowned(const platform::Cursor* cursor)
{
    // Sharing with an empty shared_ptr gives a pointer without a reference count: get() returns
    // the cursor and nothing is ever deleted.
    return {std::shared_ptr<const platform::Cursor>{}, cursor};
}

platform::SystemCursor toPlatform(SystemCursorShape shape)
{
    switch (shape) {
    case SystemCursorShape::wait: return platform::SystemCursor::wait;
    case SystemCursorShape::sizeNorthSouth: return platform::SystemCursor::sizeNorthSouth;
    case SystemCursorShape::sizeNorthEastSouthWest: return platform::SystemCursor::sizeNorthEastSouthWest;
    case SystemCursorShape::sizeWestEast: return platform::SystemCursor::sizeWestEast;
    case SystemCursorShape::sizeNorthWestSouthEast: return platform::SystemCursor::sizeNorthWestSouthEast;
    case SystemCursorShape::none:
    case SystemCursorShape::arrow: break;
    }
    return platform::SystemCursor::arrow;
}

// The system's shape nearest to a built-in picture, while the program holds none by that name.
platform::SystemCursor systemStandIn(std::string_view resource)
{
    if (resource == "FINGERCURSOR")
        return platform::SystemCursor::hand;
    if (resource == "CROSSHAIRCURSOR")
        return platform::SystemCursor::cross;
    return platform::SystemCursor::arrow;
}

std::shared_ptr<const platform::Cursor> fallbackCursor(const CursorFallback& fallback)
{
    if (fallback.resource.empty())
        return unowned(platform::systemCursor(toPlatform(fallback.system)));
    if (auto cursor = platform::cursorFromBytes(builtInCursorBytes(fallback.resource)))
        return cursor;
    return unowned(platform::systemCursor(systemStandIn(fallback.resource)));
}

// Busy sections and dialog builds have a state each, so one can begin and end inside the other
// without overwriting its saved cursor.
struct BusyState {
    bool on = false;
    const platform::Cursor* saved = nullptr;
};
BusyState busyState;
BusyState buildState;

// A table cursor, or the system's shape while the table is not loaded (busy sections may start
// before the graphics).
const platform::Cursor* tableCursorOr(CursorId id, platform::SystemCursor shape)
{
    const platform::Cursor* cursor = gameCursor(id);
    return cursor != nullptr ? cursor : platform::systemCursor(shape);
}

const platform::Cursor* waitCursor()
{
    return tableCursorOr(CursorId::wait, platform::SystemCursor::wait);
}

}  // namespace

const std::array<const platform::Cursor*, cursorTableSize>& cursorTable()
{
    return loadedCursors().table;
}

const platform::Cursor* gameCursor(CursorId id)
{
    // A negative id turns into a huge index here and fails the same bound check.
    const auto index = static_cast<std::size_t>(id);
    return index < cursorTableSize ? loadedCursors().table[index] : nullptr;
}

std::shared_ptr<const platform::Cursor> loadCursorFile(std::string_view name, const CursorFallback& fallback)
{
    const std::string base = "Cursors/" + std::string(name);
    const DataFileResult ani = findDataFile(base + ".ani");
    const DataFileResult cur = findDataFile(base + ".cur");
    // A lower folder index is a folder of higher priority; at equal rank the animated file wins.
    const bool curFirst = !ani.found || (cur.found && cur.folderIndex < ani.folderIndex);
    const DataFileResult* order[] = {curFirst ? &cur : &ani, curFirst ? &ani : &cur};
    // A file that is found but does not load passes the turn to the other kind, and only then to
    // the fallback.
    for (const DataFileResult* file : order) {
        if (file->found)
            if (auto cursor = platform::loadCursorFromFile(file->path))
                return cursor;
    }
    return fallbackCursor(fallback);
}

void loadCursors()
{
    LoadedCursors& cursors = loadedCursors();
    for (const CursorEntry& entry : cursorEntries()) {
        // The id is used as an index unchecked, so each entry's id must lie below cursorTableSize.
        const auto index = static_cast<std::size_t>(entry.id);
        cursors.owned[index] = loadCursorFile(entry.fileName, {entry.resource, entry.systemShape});
        cursors.table[index] = cursors.owned[index].get();
    }
    cursors.loaded = true;
    // Only records the arrow; it appears at the next setGameCursor().
    currentCursor = gameCursor(CursorId::arrow);
}

void releaseCursors()
{
    currentCursor = platform::systemCursor(platform::SystemCursor::arrow);
    // The system arrow is put on screen first, so that no loaded cursor is still showing when it
    // is released.
    setGameCursor(currentCursor);
    // Anything still pointing at a loaded cursor forgets it before the cursor goes.
    busyState.saved = buildState.saved = nullptr;
    LoadedCursors& cursors = loadedCursors();
    for (std::size_t i = 0; i < cursorTableSize; ++i) {
        cursors.table[i] = nullptr;
        cursors.owned[i].reset();
    }
    cursors.loaded = false;
}

// Null means no visible pointer: the blank cursor is set, not the system's default.
void setGameCursor(const platform::Cursor* cursor)
{
    platform::setCursor(cursor != nullptr ? cursor : platform::blankCursor());
}

// A busy section wins over everything else. The build state is not consulted, so a call during a
// build shows currentCursor again.
void setGameCursor()
{
    if (busyState.on)
        setGameCursor(waitCursor());
    else if (!loadedCursors().loaded)
        platform::setCursor(nullptr);
    else
        setGameCursor(currentCursor);
}

void showDefaultCursor()
{
    setGameCursor(tableCursorOr(CursorId::arrow, platform::SystemCursor::arrow));
}

// Calls are not counted: after several calls with true, a single false ends the section. Only the
// first true saves the cursor, and a currentCursor set in between is overwritten at the end.
void setBusyCursor(bool on)
{
    if (on) {
        if (!busyState.on) {
            busyState.saved = currentCursor;
            busyState.on = true;
        }
        setGameCursor(waitCursor());
    } else if (busyState.on) {
        // Cleared before setGameCursor(), which would otherwise choose the wait cursor again.
        busyState.on = false;
        currentCursor = busyState.saved;
        setGameCursor();
    }
}

bool busyCursorShown()
{
    return busyState.on;
}

void saveGameCursorForBuild()
{
    if (!buildState.on) {
        buildState.saved = currentCursor;
        buildState.on = true;
    }
    setGameCursor(waitCursor());
}

void restoreSavedGameCursor()
{
    // Without a save there is nothing to restore, so an extra call leaves currentCursor alone. If
    // a busy section is still on, the wait cursor stays on screen.
    if (!buildState.on)
        return;
    buildState.on = false;
    currentCursor = buildState.saved;
    setGameCursor();
}
