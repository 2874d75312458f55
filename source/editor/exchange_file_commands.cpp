// The exchange-file commands: which dialog each asks, and the writer or reader it hands the
// chosen path to.
#include "editor/exchange_file_commands.h"

#include <filesystem>
#include <optional>
#include <string>

#include "base/game_host.h"
#include "equipment/units_database_xml.h"
#include "files/program_folders.h"
#include "files/xml_game_reader.h"
#include "files/xml_game_writer.h"
#include "platform/file_dialogs.h"
#include "text/game_text.h"

namespace {

// Asks the user for a file through the platform's dialogs and hands the chosen path to a writer or
// a reader. Every command goes through askFile, which turns a title and pattern into a dialog
// request, and takes a missing path as a cancel that returns false. Map and game files share
// saveExchange and openExchange, while the equipment export reports a failure itself.
// saveExchangeFile and openExchangeFile route a menu's choice to these commands and drop the
// result.
struct DialogRow {
    const char* title;
    // Must begin with "*.": askFile drops these two characters to get the default extension, so
    // "*.gam" gives "gam".
    const char* pattern;  // "*.gam"
};

std::optional<std::string> askFile(const DialogRow& row, bool save, std::string name, platform::WindowHandle owner)
{
    platform::FileDialogRequest request;
    request.save = save;
    request.title = row.title;
    request.initialFolder = scenarioDialogFolder();
    request.initialName = std::move(name);
    request.filters = {{MAPXL_FILTER, row.pattern}};
    // A name typed without an extension gets the pattern's.
    request.defaultExtension = std::string(row.pattern).substr(2);
    std::optional<std::string> path = save ? platform::saveFileDialog(std::move(request), owner)
                                           : platform::openFileDialog(std::move(request), owner);
    // An empty path counts as a cancel, so callers have only the optional to test.
    if (path && path->empty())
        return std::nullopt;
    return path;
}

bool saveExchange(const char* pattern, const char* extension, bool (*write)(std::string_view),
                  platform::WindowHandle owner)
{
    const auto path = askFile({SAVE_MAP_TITLE, pattern}, true, suggestedExchangeFileName(extension), owner);
    // The writer runs only when a path was chosen, so false stands for both a cancel and a failed
    // write.
    return path && write(*path);
}

// One reader takes both kinds; the screen shows what was read, or what stayed.
bool openExchange(const char* pattern, const char* suggested, platform::WindowHandle owner)
{
    const auto path = askFile({OPEN_MAP_TITLE, pattern}, false, suggested, owner);
    if (!path)
        return false;
    // The result is held back until the screen is redrawn: a failed read redraws too, and only a
    // cancel returns before this point.
    const bool read = readGameExchangeFile(*path);
    gameHost().redraw(RedrawRequest::Backdrop);
    gameHost().presentScreen();
    return read;
}

}  // namespace

bool saveMapExchangeFile(platform::WindowHandle owner)
{
    return saveExchange("*.mml", ".mml", writeMapExchangeFile, owner);
}

bool saveGameExchangeFile(platform::WindowHandle owner)
{
    return saveExchange("*.gam", ".gam", writeGameExchangeFile, owner);
}

bool openMapExchangeFile(platform::WindowHandle owner) { return openExchange("*.mml", "NEW.mml", owner); }

bool openGameExchangeFile(platform::WindowHandle owner) { return openExchange("*.gam", "NEW.gam", owner); }

bool saveEquipmentExchangeFile(platform::WindowHandle owner)
{
    const auto path = askFile({"Equipment", "*.eqp"}, true, suggestedExchangeFileName(".eqp"), owner);
    if (!path)
        return false;
    // Filled by the export; its text goes to the log only, and the alert shows a fixed message.
    std::string error;
    if (exportUnitsDatabaseXml(std::filesystem::path(*path), error))
        return true;
    // The designer has to know the export is missing: nothing else would tell.
    gameHost().logLine("Start    :", "EQP " + error);
    gameHost().showAlert(WRITE_ERROR_TITLE, WRITE_ERROR_PROMPT);
    return false;
}

void saveExchangeFile(ExchangeFile file)
{
    switch (file) {
    case ExchangeFile::MapXml: saveMapExchangeFile(); break;
    case ExchangeFile::GameXml: saveGameExchangeFile(); break;
    case ExchangeFile::EquipmentXml: saveEquipmentExchangeFile(); break;
    }
}

void openExchangeFile(ExchangeFile file)
{
    switch (file) {
    case ExchangeFile::MapXml: openMapExchangeFile(); break;
    case ExchangeFile::GameXml: openGameExchangeFile(); break;
    case ExchangeFile::EquipmentXml: break;  // equipment files come with their scenario
    }
}
