// The program's own mouse cursors: loading them from replacement files or the built-in pictures,
// showing them and the saved cursors of busy sections and dialogs being built.
#include "graphics/game_cursors.h"

#include "files/data_file_lookup.h"
#include "platform/cursors.h"

#include <initializer_list>
#include <string>

const platform::Cursor* currentCursor = nullptr;
SavedGameCursor savedGameCursor;

namespace {

struct LoadedCursors {
    std::array<std::shared_ptr<const platform::Cursor>, kGameCursorSlots> owned;
    std::array<const platform::Cursor*, kGameCursorSlots> table{};
    bool loaded = false;
};

LoadedCursors& loadedCursors()
{
    static LoadedCursors cursors;
    return cursors;
}

// A cursor that lives as long as the program needs no owner.
std::shared_ptr<const platform::Cursor> unowned(const platform::Cursor* cursor)
{
    return {std::shared_ptr<const platform::Cursor>{}, cursor};
}

platform::SystemCursor systemShape(CursorFallback fallback)
{
    switch (fallback) {
    case CursorFallback::systemWait: return platform::SystemCursor::wait;
    case CursorFallback::systemSizeNorthSouth: return platform::SystemCursor::sizeNorthSouth;
    case CursorFallback::systemSizeNorthEastSouthWest: return platform::SystemCursor::sizeNorthEastSouthWest;
    case CursorFallback::systemSizeWestEast: return platform::SystemCursor::sizeWestEast;
    case CursorFallback::systemSizeNorthWestSouthEast: return platform::SystemCursor::sizeNorthWestSouthEast;
    case CursorFallback::builtIn:
    case CursorFallback::systemArrow: break;
    }
    return platform::SystemCursor::arrow;
}

// The system's shape nearest to a built-in cursor, in a build without them and with no file.
platform::SystemCursor systemStandIn(std::string_view builtInName)
{
    if (builtInName == "FINGERCURSOR")
        return platform::SystemCursor::hand;
    if (builtInName == "CROSSHAIRCURSOR")
        return platform::SystemCursor::cross;
    return platform::SystemCursor::arrow;
}

// The first of the files that holds a cursor.
std::shared_ptr<const platform::Cursor> firstCursorOf(std::initializer_list<const DataFileResult*> files)
{
    for (const DataFileResult* file : files)
        if (file->found)
            if (auto cursor = platform::loadCursorFromFile(file->path))
                return cursor;
    return nullptr;
}

std::shared_ptr<const platform::Cursor> fallbackCursor(CursorFallback fallback, std::string_view builtInName)
{
    if (fallback != CursorFallback::builtIn)
        return unowned(platform::systemCursor(systemShape(fallback)));
    // The cursor compiled into the program, else its shipped file.
    if (auto cursor = platform::loadCursorFromBytes(builtInCursorBytes(builtInName)))
        return cursor;
    const DataFileResult shipped = findDataFile(builtInCursorPath(builtInName));
    if (auto cursor = firstCursorOf({&shipped}))
        return cursor;
    return unowned(platform::systemCursor(systemStandIn(builtInName)));
}

SavedGameCursor busyState;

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

const std::array<const platform::Cursor*, kGameCursorSlots>& gameCursorTable()
{
    return loadedCursors().table;
}

const platform::Cursor* gameCursor(CursorId id)
{
    const auto index = static_cast<std::size_t>(id);
    return index < kGameCursorSlots ? loadedCursors().table[index] : nullptr;
}

std::shared_ptr<const platform::Cursor> loadCursorFile(std::string_view name, CursorFallback fallback,
                                                       std::string_view builtInName)
{
    const std::string base = "Cursors/" + std::string(name);
    const DataFileResult ani = findDataFile(base + ".ani");
    const DataFileResult cur = findDataFile(base + ".cur");
    // A lower folder index is a folder of higher priority; at equal rank the animated file wins.
    const bool curFirst = !ani.found || (cur.found && cur.folderIndex < ani.folderIndex);
    if (auto cursor = curFirst ? firstCursorOf({&cur, &ani}) : firstCursorOf({&ani, &cur}))
        return cursor;
    return fallbackCursor(fallback, builtInName);
}

void loadCursors()
{
    // Loading again drops the old set the proper way first, so nothing keeps showing a cursor
    // that is gone.
    if (loadedCursors().loaded)
        releaseCursors();
    LoadedCursors& cursors = loadedCursors();
    for (const CursorTableEntry& entry : cursorTable()) {
        if (entry.entry < 1 || entry.entry > kCursorEntries)
            continue;
        const auto index = static_cast<std::size_t>(entry.entry);
        cursors.owned[index] = loadCursorFile(entry.fileName, entry.fallback, entry.builtInName);
        cursors.table[index] = cursors.owned[index].get();
    }
    cursors.loaded = true;
    currentCursor = gameCursor(CursorId::arrow);
}

void releaseCursors()
{
    currentCursor = platform::systemCursor(platform::SystemCursor::arrow);
    setGameCursor(currentCursor);
    // Anything still pointing at a loaded cursor forgets it before the cursor goes.
    busyState.saved = savedGameCursor.saved = nullptr;
    LoadedCursors& cursors = loadedCursors();
    for (std::size_t i = 0; i < kGameCursorSlots; ++i) {
        cursors.table[i] = nullptr;
        cursors.owned[i].reset();
    }
    cursors.loaded = false;
}

void setGameCursor(const platform::Cursor* cursor)
{
    platform::setCursor(cursor != nullptr ? cursor : platform::blankCursor());
}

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

void setBusyCursor(bool on)
{
    if (on) {
        if (!busyState.on) {
            busyState.saved = currentCursor;
            busyState.on = true;
        }
        setGameCursor(waitCursor());
    } else if (busyState.on) {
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
    if (!savedGameCursor.on) {
        savedGameCursor.saved = currentCursor;
        savedGameCursor.on = true;
    }
    setGameCursor(waitCursor());
}

void restoreSavedGameCursor()
{
    if (!savedGameCursor.on)
        return;
    savedGameCursor.on = false;
    currentCursor = savedGameCursor.saved;
    setGameCursor();
}
