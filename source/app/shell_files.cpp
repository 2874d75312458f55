// Small file and folder services of the shell.
#include "app/shell_files.h"

#include "app/dialog_prompts.h"
#include "app/game_file_dialogs.h"
#include "app/main_window_proc.h"
#include "app/shell_settings.h"
#include "app/sound_services.h"
#include "app/text_log.h"
#include "model/loaded_scenario.h"
#include "model/program_state.h"
#include "base/file_names.h"
#include "files/game_saves.h"
#include "files/program_folders.h"
#include "files/scenario_completeness.h"
#include "files/scenario_file.h"
#include "files/scenario_loading.h"
#include "graphics/graphics_release.h"
#include "graphics/main_window_messages.h"
#include "mapview/microview_gestures.h"
#include "graphics/screen_buffers.h"
#include "base/game_host.h"
#include "model/scenario_state.h"
#include "base/text_helpers.h"
#include "model/unit_texts.h"
#include "platform/error_box.h"
#include "platform/main_window.h"
#include "platform/message_queue.h"
#include "platform/messages.h"
#include "text/menu_commands.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <utility>

// Resolves the shell's folders, writes debug and turn-start saves, and runs the player's choice of
// a game file from the dialog to the loader. The turn-start autosave is a small state machine: it
// is marked as waiting, posted as a window message once the first map frame is shown, and cleared
// when written. Manual and automatic saves share one path builder, so the file name follows the
// same rules in both cases.
std::string graphicsOverrideFolder()
{
    return userGraphicsOverridePath();
}

std::string installGraphicsFolder()
{
    return installGraphicsFolderPath();
}

std::string scenariosFolder()
{
    return installScenariosFolder();
}

// Takes each installed folder with its counterpart for the user and copies the tree across, fonts
// first and then sounds.
void syncUserFolders()
{
    const std::pair<std::string, std::string> copies[] = {{installFontsFolder(), userFontsFolder()},
                                                          {installSoundFolder(), userSoundFolder()}};
    for (const auto& [from, to] : copies) {
        std::error_code ignored;
        // The error code overload keeps a folder that cannot be created from throwing; the copy is
        // then attempted regardless.
        std::filesystem::create_directories(to, ignored);
        copyFolderTree(from, to);
    }
}

void setMainWindowTitle(const std::string& title)
{
    platform::setWindowTitle(mainWindow, title);
}

// Builds the name from the given word and, with the debug switch on, the scenario name without its
// version, the turn and the side's force. The extension depends on whether a game is in play at
// the moment of the call.
std::string debugSavePath(std::string_view name)
{
    const char* extension = isGameInPlay() ? ".sal" : ".sce";
    std::string file(name);
    if (shellOptions.debugSwitch) {
        char turn[24];
        // The stored turn counts from 0 and the name from 1: turn 0 gives " t001 ".
        std::snprintf(turn, sizeof turn, " t%03d ", scenarioCalendar.currentTurn + 1);
        file += stripVersionSuffix(boundedText(scenarioFile.header.name, sizeof scenarioFile.header.name)) + turn +
                prefixedName(forceName(currentSide));
    }
    // The name parts come from the scenario file: they never leave the saves folder.
    return userSavesFolder() + safeFileName(file + extension);
}

// Does nothing in play mode 'y'. Otherwise the file kind and the extension from debugSavePath both
// follow isGameInPlay, so they agree.
void saveDebugGame(std::string_view name)
{
    if (playMode == 'y')
        return;
    // Written while the player waits.
    writeGameFileQuietly(isGameInPlay() ? kFileSavedGame : kFileScenario, debugSavePath(name), GzipEffort::quickest);
}

namespace {

// "waiting" means that no message has been sent yet, "posted" that one is in the queue. Both count
// as owed.
enum class OwedAutosave { none, waiting, posted };
OwedAutosave owedAutosave = OwedAutosave::none;

}  // namespace

void saveTurnStartAutosave()
{
    // With both sides played by the computer no notice waits for the player after the frame: the
    // computer moves at once, so the save cannot wait.
    if (computerSides == 3) {
        // Clears a save still owed from before, so that a message already queued for it finds
        // nothing to write.
        owedAutosave = OwedAutosave::none;
        saveDebugGame("auto");
        return;
    }
    owedAutosave = OwedAutosave::waiting;
}

// Can be called for every frame: only the waiting state posts, so one owed save puts one message
// in the queue.
void postOwedAutosaveOnceShown()
{
    if (owedAutosave != OwedAutosave::waiting || !firstMapFrameShown())
        return;
    owedAutosave = OwedAutosave::posted;
    platform::postMessage(mainWindow, kMsgWriteOwedAutosave);
}

void writeOwedAutosave()
{
    if (owedAutosave == OwedAutosave::none)
        return;
    // Cleared before the save starts, so a call arriving while it runs, or the posted message
    // handled later, does not write it a second time.
    owedAutosave = OwedAutosave::none;
    saveDebugGame("auto");
}

bool autosaveOwed()
{
    return owedAutosave != OwedAutosave::none;
}

const std::string& lastScenarioPath()
{
    // One store for the whole program: the game files keep it as they load.
    return loadedScenarioPath();
}

// Asks for a path, probes its size class and loads it. An empty path counts as class 0 without a
// probe, so a cancelled dialog and a refused file share the lower half of the function. The result
// is 1 only when the loader succeeded. largeFile is set but never reset here, so the caller must
// initialise it.
int chooseScenarioFile(int kind, bool& largeFile)
{
    gameHost().setBusyCursor(true);
    const std::string path = getScenarioFilename(kind);
    const int sizeClass = path.empty() ? 0 : probeScenarioFile(path);
    if (sizeClass != 0) {
        if (sizeClass == 3)
            largeFile = true;
        const bool loaded = loadScenarioFile(path, kind);
        if (loaded)
            centerMicroviewsAfterLoad();
        setLoadedScenarioPath(path.substr(0, std::min<std::size_t>(path.size(), kMaxPathLength)));
        // An empty name asks for the next track, not for silence.
        playMusic("", mainWindow);
        gameHost().setBusyCursor(false);
        return loaded ? 1 : 0;
    }
    // The alert is for a file that was chosen and then refused; a cancelled dialog passes
    // silently.
    if (!path.empty())
        askButtons(mainWindow, textOrDefault("BIG_SCENARIO_TITLE", "NOT LOADABLE"),
                   textOrDefault("BIG_SCENARIO_PROMPT", "This version of|ZRVN can not load|this scenario."),
                   {textOrDefault("CONTINUE_STRING", "Continue")});
    if (gameHost().isMapScreenUp())
        gameHost().showStatusLine(2, "");
    gameHost().setBusyCursor(false);
    // A refused or cancelled choice leaves no side to the computer (kept as the program always did).
    if (kind != 1)
        computerSides = 2;
    return 0;
}

void showErrorBox(const std::string& text)
{
    platform::showFatalErrorBox(textOrDefault("MESSAGEBOX_TITLE", "Zarvonne IV"), text);
}

void postForcesCommand()
{
    platform::postMessage(mainWindow, platform::WM_COMMAND, command_id::forceEditor, 0);
}

