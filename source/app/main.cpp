// Program entry: starts the toolkit, opens the main window and runs the message loop until it closes.
#include "app/debug_option.h"
#include "app/dialog_prompts.h"
#include "app/function_keys.h"
#include "app/menu_loading.h"
#include "app/window_texts.h"
#include "equipment/equipment_exports.h"
#include "fonts/font_table.h"
#include "files/program_folders.h"
#include "files/scenario_loading.h"
#include "files/side_text_files.h"
#include "fonts/fonts_ini.h"
#include "engine/play_state.h"
#include "model/formation_table.h"
#include "model/player_prompts.h"
#include "opponent/computer_interrupt.h"
#include "opponent/computer_player.h"
#include "platform/crash_guard.h"
#include "platform/error_box.h"
#include "platform/main_window.h"
#include "platform/message_queue.h"
#include "platform/messages.h"
#include "platform/platform_app.h"
#include "platform/folders.h"
#include "platform/window_menus.h"
#include "text/game_text.h"
#include "text/language_switch.h"
#include "text/menu_commands.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Placeholder report until the shell writes the real crash log.
void reportCrash(const platform::CrashInfo& info)
{
    const char* head = "zarvonne: the program stopped after a fatal error: ";
    ::write(STDERR_FILENO, head, std::char_traits<char>::length(head));
    ::write(STDERR_FILENO, info.signalName, std::char_traits<char>::length(info.signalName));
    ::write(STDERR_FILENO, "\n", 1);
    platform::writeBacktrace(STDERR_FILENO);
}

std::intptr_t mainWindowProc(platform::WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                             std::intptr_t lParam)
{
    switch (message) {
    case platform::WM_COMMAND:
        switch (platform::loWord(wParam)) {
        case command_id::exitGame:
            platform::destroyWindow(window);
            break;
        case command_id::computerPlayer:
            chooseComputerSides();
            break;
        case command_id::executeMoves:
            executeMovesCommand();
            break;
        case command_id::moveOneFormation:
            moveOneFormationCommand(formationIndex(selectedFormation));
            break;
        case command_id::chooseLanguage:
            chooseLanguage(installFolder(), window, [window](const std::vector<LanguageChoice>& choices) {
                return askLanguageChoice(window, choices);
            });
            break;
        default:
            break;
        }
        return 0;
    case platform::WM_KEYDOWN:
        handleFunctionKey(window, static_cast<int>(wParam));
        return 0;
    case platform::WM_DESTROY:
        platform::postQuitMessage(0);
        return 0;
    default:
        return platform::defWindowProc(window, message, wParam, lParam);
    }
}

void runProgram(int argc, char** argv)
{
    // The folder set-up below changes the working folder: a file named on the command line is
    // taken relative to where the program was started.
    std::error_code pathError;
    const std::string fileToOpen = argc > 1 ? std::filesystem::absolute(argv[1], pathError).string() : std::string();

    // Texts first: everything after this reads them as UTF-8, in the language in force.
    convertTextsToUtf8();
    setDocumentsRoot(platform::documentsFolder());
    std::string folderError;
    if (!setupFolders(argv[0], folderError)) {
        platform::showFatalErrorBox("Zarvonne IV", folderError);
        return;
    }
    // Once the document folder is known, as the preferences are read: the derivation pass and,
    // with the debug option, the equipment reference files. The language switch comes after it.
    startEquipmentDatabase(readDebugOption(documentFolder(), argc, argv), documentFolder());
    setLanguageFolders({documentFolder(), installFolder(), {}});
    setLanguage("", platform::WindowHandle::none);
    setFontsIniFolder(documentFolder());
    loadFontSettings();
    // A scenario's computer-player and unit colour files are read with its equipment.
    installSideTextFileReaders();

    platform::MainWindowOptions options;
    options.title = mainWindowTitle.get();
    options.clientSize = platform::WindowSize{1152, 864};
    options.proc = mainWindowProc;
    const platform::WindowHandle window = platform::createMainWindow(options);
    if (window == platform::WindowHandle::none) {
        platform::showFatalErrorBox("Zarvonne IV", "The main window could not be created.");
        return;
    }
    // The rules' questions to the player go to the program's dialogs from here on.
    DialogPrompts prompts(window);
    setPlayerPrompts(&prompts);
    loadMenuByName(window, "ENTRY_MENU");
    installScenarioLanguageSwitch(window);
    // A scenario, saved game or turn file named on the command line is opened at start.
    if (!fileToOpen.empty() && !loadScenarioFile(fileToOpen, kLoadOpenScenario))
        std::fprintf(stderr, "zarvonne: %s could not be opened\n", fileToOpen.c_str());
    platform::showWindow(window, platform::ShowMode::normal);

    platform::Message message;
    while (platform::getMessage(message)) {
        platform::translateMessage(message);
        platform::dispatchMessage(message);
    }
    if (platform::isWindow(window))
        platform::destroyWindow(window);
    setPlayerPrompts(nullptr);
    // Toolkit fonts must not outlive the toolkit.
    releaseFonts();
}

}  // namespace

int main(int argc, char** argv)
{
    platform::ensureToolkit(argc, argv);
    const bool clean = platform::runGuarded([&] { runProgram(argc, argv); }, reportCrash);
    if (clean)
        platform::shutdownToolkit();
    // A crash still ends the process normally, with a code that says it failed.
    return clean ? 0 : 1;
}
