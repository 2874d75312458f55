// The open and save dialogs of game files, side files, text dumps and map pictures, and the save
// of the game through them.
#include "app/game_file_dialogs.h"

#include <cstring>
#include <filesystem>

#include "pbem/online_turn_transfer.h"
#include "app/text_log.h"
#include "engine/turn_state.h"
#include "base/file_names.h"
#include "mapview/map_pictures.h"
#include "graphics/screen_layout.h"
#include "files/game_saves.h"
#include "files/help_documents.h"
#include "files/program_folders.h"
#include "files/scenario_dump.h"
#include "files/scenario_file.h"
#include "files/scenario_file_stream.h"
#include "base/game_host.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "base/text_helpers.h"
#include "dialogs/information/scenario_browser.h"
#include "model/unit_table.h"
#include "text/game_text.h"

namespace {

constexpr std::string_view kCancelledSave = "Failed to get save file name.";

// Turns a text slot that holds null into an empty string, since building a std::string or a string
// view from a null pointer is undefined.
const char* text(const char* slot) { return slot != nullptr ? slot : ""; }

enum class Folder { ActiveScenario, Saves };

struct DialogRow {
    GameFileDialog dialog;
    bool save;
    // Points to the text variable, not to the text. The slot is read when a dialog is requested,
    // so a text assigned after this table was built is still the one shown.
    const char* const* title;
    const char* const* filter;
    // Must begin with "*.", because gameFileDialogRequest() skips two characters to reach the
    // extension. Further patterns follow after a semicolon.
    const char* pattern;
    Folder folder;
};

// Default names are built per dialog in defaultName().
const DialogRow kDialogs[] = {
    {GameFileDialog::OpenScenario, false, &OPEN_SCENARIO_TITLE, &SCENARIO_FILTER, "*.sce", Folder::ActiveScenario},
    {GameFileDialog::OpenSavedGame, false, &OPEN_SAVED_OR_PBEM_GAME_STRING, &SAVEDL_FILTER, "*.pbl;*.sal", Folder::Saves},
    {GameFileDialog::OpenPbemGame, false, &OPEN_PBEM_OR_SAVED_GAME_STRING, &PBEML_FILTER, "*.pbl;*.sal", Folder::Saves},
    {GameFileDialog::SaveGameAs, true, &SAVE_GAME_AS_TITLE, &SAVEL_FILTER, "*.sal", Folder::Saves},
    {GameFileDialog::SavePbemGame, true, &SAVE_PBEM_GAME_AS_TITLE, &PBML_FILTER, "*.pbl", Folder::Saves},
    {GameFileDialog::SaveScenario, true, &SAVE_SCENARIO_AS_TITLE, &SCENARIO_FILTER, "*.sce", Folder::ActiveScenario},
    {GameFileDialog::SaveUnit, true, &SAVE_UNIT_TITLE, &UNIT_FILTER, "*.unt", Folder::ActiveScenario},
    {GameFileDialog::OpenUnit, false, &OPEN_UNIT_TITLE, &UNIT_FILTER, "*.unt", Folder::ActiveScenario},
    {GameFileDialog::SaveOrderOfBattle, true, &SAVE_ORDER_OF_BATTLE_TITLE, &OOBL_FILTER, "*.ool", Folder::ActiveScenario},
    {GameFileDialog::OpenOrderOfBattle, false, &OPEN_ORDER_OF_BATTLE_TITLE, &OOBL_FILTER, "*.ool", Folder::ActiveScenario},
    {GameFileDialog::SaveMap, true, &SAVE_MAP_TITLE, &MAPL_FILTER, "*.mal", Folder::ActiveScenario},
    {GameFileDialog::OpenMap, false, &OPEN_MAP_TITLE, &MAPL_FILTER, "*.mal", Folder::ActiveScenario},
    {GameFileDialog::ScenarioDump, true, &SCENARIO_DUMP_TITLE, &SCENARIO_DUMP_FILTER, "*.TXT", Folder::ActiveScenario},
    {GameFileDialog::MapPicture, true, &MAP_DUMP_TITLE, &MAP_DUMP_FILTER, "*.jpg", Folder::Saves},
};

std::string wholeTitle()
{
    return std::string(boundedText(scenarioFile.header.name, sizeof scenarioFile.header.name));
}

// Proposes the name shown when the dialog opens. Save dialogs get a name made from the scenario or
// the unit, while some open dialogs get a wildcard.
std::string defaultName(GameFileDialog dialog)
{
    switch (dialog) {
    case GameFileDialog::SaveGameAs:
        // The turn is counted from zero inside the program, so a currentTurn of 4 proposes a name
        // ending in " 5.sal".
        return shortScenarioTitle() + " " + std::to_string(scenarioCalendar.currentTurn + 1) + ".sal";
    // The turn file goes to the opponent: its proposed name never leaves the folder.
    case GameFileDialog::SavePbemGame: return safeFileNameStem(shortScenarioTitle()) + ".pbl";
    case GameFileDialog::SaveScenario: return wholeTitle() + ".sce";
    // When the selected unit is not in the table, the name part is empty and only ".unt" is
    // proposed.
    case GameFileDialog::SaveUnit:
        return std::string(isUnitInTable(selectedUnit) ? unitName(selectedUnit) : std::string_view()) + ".unt";
    case GameFileDialog::OpenUnit: return "*.unt";
    case GameFileDialog::SaveOrderOfBattle: return shortScenarioTitle() + ".OOL";
    case GameFileDialog::OpenOrderOfBattle: return "*.OOL";
    case GameFileDialog::SaveMap: return shortScenarioTitle() + ".MAL";
    case GameFileDialog::OpenMap: return "*.mal";
    case GameFileDialog::ScenarioDump: return shortScenarioTitle() + ".TXT";
    case GameFileDialog::MapPicture: return shortScenarioTitle() + ".jpg";
    // Reached by the dialogs that open a scenario, a saved game or a PBEM game, which start with
    // no name.
    default: return {};
    }
}

// The folder the program creates for saves: on a file system that tells case apart, "SAVES"
// would name a different, missing folder.
std::string savesFolder() { return documentFolder() + "/Saves"; }

// Keeps the last component alone: "/games/Saves/x.sal" is stored as "x.sal".
void setFileNameField(const std::filesystem::path& path)
{
    copyBoundedText(scenarioFile.fileName, sizeof scenarioFile.fileName, path.filename().string());
}

// The screen layout exists once the map screen is up; before it there is no status line.
bool screenLayoutReady() { return gameHost().isMapScreenUp(); }

// Always answers false, so that a failing caller can show the alert and return in one statement.
bool reportWriteError()
{
    gameHost().showAlert(text(WRITE_ERROR_TITLE), text(WRITE_ERROR_PROMPT));
    return false;
}

// A cancelled dialog and an empty name both come back as no value, so callers have a single case
// to test. The status line reports the cancellation, and a successful choice clears that line
// again.
std::optional<std::string> askForSaveName(GameFileDialog dialog)
{
    std::optional<std::string> chosen = platform::saveFileDialog(gameFileDialogRequest(dialog));
    if (!chosen || chosen->empty()) {
        if (screenLayoutReady())
            gameHost().showStatusLine(1, kCancelledSave);
        return std::nullopt;
    }
    if (screenLayoutReady())
        gameHost().showStatusLine(1, "");
    return chosen;
}

}  // namespace

std::string shortScenarioTitle()
{
    return stripVersionSuffix(wholeTitle());
}

// Builds the request from the dialog's row in kDialogs. A dialog without a row yields a request
// that still has its default contents.
platform::FileDialogRequest gameFileDialogRequest(GameFileDialog dialog)
{
    platform::FileDialogRequest request;
    for (const DialogRow& row : kDialogs) {
        if (row.dialog != dialog)
            continue;
        request.save = row.save;
        request.title = text(*row.title);
        request.filters.push_back({text(*row.filter), row.pattern});
        // The first pattern's extension goes to a name typed without one.
        const std::string_view pattern(row.pattern);
        // For "*.pbl;*.sal" the semicolon is at 5, so three characters from position 2 give "pbl".
        // For "*.sce" there is no semicolon and the rest of the string gives "sce".
        request.defaultExtension = std::string(pattern.substr(2, pattern.find(';') == std::string_view::npos
                                                                    ? std::string_view::npos
                                                                    : pattern.find(';') - 2));
        request.initialName = defaultName(dialog);
        request.initialFolder = row.folder == Folder::Saves ? savesFolder() : scenarioDialogFolder();
        break;
    }
    return request;
}

// Kind 1 opens a saved game, 2 uses the scenario browser, 3 opens a PBEM game, and any other value
// opens a scenario. An empty result means that nothing was chosen.
std::string getScenarioFilename(int kind)
{
    if (kind == 2) {
        // The browser answers a path it listed, inside the scenario folders.
        const std::string chosen = chooseScenarioToPlay(false);
        if (!chosen.empty())
            setFileNameField(chosen);
        return chosen;
    }
    const GameFileDialog dialog = kind == 1   ? GameFileDialog::OpenSavedGame
                                  : kind == 3 ? GameFileDialog::OpenPbemGame
                                              : GameFileDialog::OpenScenario;
    // Cleared before the dialog, so a cancelled choice leaves the name empty. The browser branch
    // above differs: it keeps the earlier name.
    scenarioFile.fileName[0] = '\0';
    const std::optional<std::string> chosen = platform::openFileDialog(gameFileDialogRequest(dialog));
    if (!chosen || chosen->empty())
        return {};
    // Made absolute so that the path returned does not depend on a later change of the working
    // directory.
    const std::filesystem::path path = std::filesystem::absolute(*chosen);
    setFileNameField(path);
    gameHost().logLine("Start    :", "getScenarioFilename() GetFullPathName() result [" + path.string() + "]");
    return path.string();
}

// Asks for a name, brings the header and the PBEM state in line with the kind of file, then
// writes. These changes come before the write so that they are already in place when the file's
// contents are produced.
bool saveGameAs(int kind, std::string_view target, bool refreshTurnInfo)
{
    const GameFileDialog dialog = kind == kFileSavedGame ? GameFileDialog::SaveGameAs
                                  : kind == kFileTurn    ? GameFileDialog::SavePbemGame
                                                         : GameFileDialog::SaveScenario;
    // Asked first, so a cancelled save returns before the file name, the title or the PBEM flags
    // are touched.
    const std::optional<std::string> chosen = askForSaveName(dialog);
    if (!chosen)
        return false;
    const std::filesystem::path path(*chosen);
    setFileNameField(path);
    // Any kind other than saved game or turn counts as a scenario, matching the dialog chosen
    // above.
    const int fileKind = kind == kFileSavedGame || kind == kFileTurn ? kind : kFileScenario;
    if (fileKind == kFileScenario) {
        // The scenario is titled after its file.
        std::string title = path.filename().string();
        // Drops four characters for the extension: "Alps.sce" becomes "Alps". A name shorter than
        // four gives an empty title, and the test keeps the unsigned subtraction from wrapping
        // round.
        title.resize(title.size() >= 4 ? title.size() - 4 : 0);
        // No rest of a longer earlier title stays behind the new one in the file.
        std::memset(scenarioFile.header.name, 0, sizeof scenarioFile.header.name);
        copyBoundedText(scenarioFile.header.name, sizeof scenarioFile.header.name, title);
        copyBoundedText(scenarioFile.header.magic, sizeof scenarioFile.header.magic, kCurrentMagic);
    }
    if (fileKind == kFileTurn && pbemFlag == 1 && path.string().find(".pbl") != std::string::npos)
        writeEndOfTurnCopy(path);
    if (fileKind != kFileTurn) {
        // A game saved as a scenario or saved game is no longer played by e-mail.
        pbemActive = 0;
        pbemFlag = 0;
    }
    if (refreshTurnInfo && screenLayoutReady())
        gameHost().redraw(RedrawRequest::ControlPanel);

    ScenarioFileWriter writer;
    if (!writer.open(path, useOldSave()))
        return reportWriteError();
    if (!scenarioFile.write(writer, fileKind, target)) {
        // A partly written file is given up before the alert is shown.
        writer.discard();
        return reportWriteError();
    }
    // Closing can fail too, so the save counts as done only after this.
    if (!writer.close())
        return reportWriteError();
    // Reached only after a complete save; every failure above returns first and leaves the mark as
    // it was.
    gameChangedMark = false;
    gameHost().redraw(RedrawRequest::WindowTitle);
    return true;
}

bool dumpScenario()
{
    const std::optional<std::string> chosen = askForSaveName(GameFileDialog::ScenarioDump);
    if (!chosen)
        return false;
    // The alert appears only if the dump fails, and its false then becomes the result.
    return writeScenarioDump(*chosen) || reportWriteError();
}

bool saveMapPictureAs()
{
    const std::optional<std::string> chosen = askForSaveName(GameFileDialog::MapPicture);
    if (!chosen)
        return false;
    // The result goes straight to the caller; unlike dumpScenario(), this function shows no alert
    // of its own on failure.
    return exportMapImage(*chosen, currentViewMode);
}
