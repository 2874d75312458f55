// The side-file commands: the file dialogs and what follows a read on the screen.
#include "editor/side_file_commands.h"

#include <optional>
#include <string>

#include "engine/undo_snapshot.h"
#include "engine/unit_table_edits.h"
#include "files/editor_side_files.h"
#include "files/program_folders.h"
#include "files/side_text_files.h"
#include "files/xml_game_writer.h"
#include "base/game_host.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "platform/file_dialogs.h"
#include "text/game_text.h"

namespace {

// Links the file commands to the readers and writers of the side files. A command describes its
// dialog in a DialogRow, gets a path from askSaveName or askOpenName and hands it on. An empty
// optional means no path was obtained, and the command then returns false without calling the
// reader or writer. Reading a unit only loads it; insertUnitFromFile carries it on through the
// clipboard into the unit table.
constexpr std::string_view kStartLog = "Start    :";

// Holds plain pointers, so the texts must outlive the row.
struct DialogRow {
    const char* title;
    const char* filter;
    const char* pattern;  // "*.evt"
};

// Shared by open and save dialogs; only the save flag, folder and name differ. The strings are
// taken by value so they can be moved into the request.
platform::FileDialogRequest requestFor(const DialogRow& row, bool save, std::string folder, std::string name)
{
    platform::FileDialogRequest request;
    request.save = save;
    request.title = row.title;
    request.initialFolder = std::move(folder);
    request.initialName = std::move(name);
    request.filters = {{row.filter, row.pattern}};
    // Cuts off the first two characters: "*.evt" gives "evt". A pattern must have at least two
    // characters, or substr throws.
    request.defaultExtension = std::string(row.pattern).substr(2);
    return request;
}

std::optional<std::string> askSaveName(const DialogRow& row, std::string folder, std::string name,
                                       platform::WindowHandle owner)
{
    auto path = platform::saveFileDialog(requestFor(row, true, std::move(folder), std::move(name)), owner);
    // The message goes to the status line only while the map screen is up; the caller gets the
    // empty path either way.
    if (!path && gameHost().isMapScreenUp()) {
        gameHost().showStatusLine(2, "Failed to get save file name.");
    }
    return path;
}

std::optional<std::string> askOpenName(const DialogRow& row, platform::WindowHandle owner)
{
    return platform::openFileDialog(requestFor(row, false, scenarioDialogFolder(), {}), owner);
}

// The computer-player and colour dumps are files to pass on, so they go with the saved games.
std::string savesFolder()
{
    return documentFolder() + "/Saves";
}

void redrawAfterRead()
{
    gameHost().redraw(RedrawRequest::Backdrop);
    gameHost().presentScreen();
}

// Shared by the dump and read commands: a read takes over filter and pattern and sets its own
// title, so both look for the same files.
const DialogRow kEventRow{"Dump Event text", "Event Text Dumps", "*.evt"};
const DialogRow kOobTextRow{"Dump OOB text", "OOB Text Dumps", "*.oob"};

}  // namespace

bool dumpEventFile(platform::WindowHandle owner)
{
    const auto path = askSaveName(kEventRow, scenarioDialogFolder(), suggestedExchangeFileName(" Event.evt"), owner);
    // The && calls the writer only with a path, so cancelling and a failed write both give false.
    return path && writeEventFile(*path);
}

bool dumpUnitColorFile(platform::WindowHandle owner)
{
    const DialogRow row{"Dump Unit Colors", "Unit Color Text Dumps", "*.col"};
    const auto path = askSaveName(row, savesFolder(), suggestedExchangeFileName(".col"), owner);
    if (!path) {
        return false;
    }
    // Logged before the write, so the line appears even when writing then fails.
    gameHost().logLine(kStartLog, "Dump Unit Colors : '" + *path + "'");
    return writeUnitColorFile(*path);
}

bool dumpAiFile(platform::WindowHandle owner)
{
    const DialogRow row{"Dump AI text", "AI Text Dumps", "*.ai"};
    const auto path = askSaveName(row, savesFolder(), suggestedExchangeFileName(".ai"), owner);
    if (!path) {
        return false;
    }
    gameHost().logLine(kStartLog, "Dump AI text : '" + *path + "'");
    return writeAiFile(*path);
}

bool dumpOobFile(int forces, platform::WindowHandle owner)
{
    const auto path = askSaveName(kOobTextRow, scenarioDialogFolder(), suggestedExchangeFileName(".oob"), owner);
    return path && writeOobFile(*path, forces);
}

bool readEventFileCommand(platform::WindowHandle owner)
{
    const DialogRow row{"Read Event text", kEventRow.filter, kEventRow.pattern};
    const auto path = askOpenName(row, owner);
    return path && readEventFile(*path);
}

bool readOobFileCommand(platform::WindowHandle owner)
{
    const DialogRow row{"Read OOB text", kOobTextRow.filter, kOobTextRow.pattern};
    const auto path = askOpenName(row, owner);
    // The result is kept in a variable because the redraw below must run before returning.
    const bool read = path && readOobFile(*path);
    gameHost().redraw(RedrawRequest::Screen);
    gameHost().presentScreen();
    return read;
}

bool saveUnitFile(platform::WindowHandle owner)
{
    // Tested before the dialog opens, because the suggested name is taken from the selected unit.
    if (!isUnitInTable(selectedUnit)) {
        return false;
    }
    const DialogRow row{SAVE_UNIT_TITLE, UNIT_FILTER, "*.unt"};
    const auto path = askSaveName(row, scenarioDialogFolder(), std::string(unitName(selectedUnit)) + ".unt", owner);
    return path && writeUnitSideFile(*path, selectedUnit);
}

bool openUnitFile(platform::WindowHandle owner)
{
    const DialogRow row{OPEN_UNIT_TITLE, UNIT_FILTER, "*.unt"};
    const auto path = askOpenName(row, owner);
    return path && readUnitSideFile(*path);
}

bool insertUnitFromFile(platform::WindowHandle owner)
{
    // The file is read first, so a cancelled or failed read leaves the clipboard and the undo
    // state as they were.
    if (!openUnitFile(owner))
        return false;
    setUnitClipboard(loadedUnitRecord);
    // Must come before the insertion, so that the snapshot holds the table without the new unit.
    saveUndoSnapshot();
    return insertUnitFromClipboard(selectedUnit);
}

bool saveOobFile(platform::WindowHandle owner)
{
    const DialogRow row{SAVE_ORDER_OF_BATTLE_TITLE, OOBL_FILTER, "*.ool"};
    const auto path = askSaveName(row, scenarioDialogFolder(), suggestedExchangeFileName(".OOL"), owner);
    return path && writeOobSideFile(*path);
}

bool openOobFile(platform::WindowHandle owner)
{
    const DialogRow row{OPEN_ORDER_OF_BATTLE_TITLE, OOBL_FILTER, "*.ool"};
    const auto path = askOpenName(row, owner);
    // A cancelled dialog or failed read returns here, before any redraw.
    if (!path || !readOobSideFile(*path)) {
        return false;
    }
    redrawAfterRead();
    return true;
}

bool saveMapFile(platform::WindowHandle owner)
{
    const DialogRow row{SAVE_MAP_TITLE, MAPL_FILTER, "*.mal"};
    const auto path = askSaveName(row, scenarioDialogFolder(), suggestedExchangeFileName(".MAL"), owner);
    return path && writeMapSideFile(*path);
}

bool openMapFile(platform::WindowHandle owner)
{
    const DialogRow row{OPEN_MAP_TITLE, MAPL_FILTER, "*.mal"};
    const auto path = askOpenName(row, owner);
    // Same order as for the orders of battle: the screen is redrawn only once the map has been
    // read.
    if (!path || !readMapSideFile(*path)) {
        return false;
    }
    redrawAfterRead();
    return true;
}
