// Incomplete: the command routing, key handling and program states arrive with
// their own work; until then the commands that already work are routed here (exit, computer
// player, execute moves, move one formation, language, the view modes, F11) and everything else is
// logged once.
#include "app/command_handlers.h"

#include "app/dialog_prompts.h"
#include "app/function_keys.h"
#include "app/menu_loading.h"
#include "app/options_ini.h"
#include "app/preferences.h"
#include "files/program_folders.h"
#include "files/scenario_file.h"
#include "files/scenario_loading.h"
#include "graphics/display_services.h"
#include "graphics/main_window_messages.h"
#include "graphics/presentation.h"
#include "graphics/screen_buffers.h"
#include "graphics/screen_layout.h"
#include "graphics/view_modes.h"
#include "model/formation_table.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include "model/stand_in_calls.h"
#include "opponent/computer_interrupt.h"
#include "opponent/computer_player.h"
#include "platform/main_window.h"
#include "platform/message_queue.h"
#include "platform/messages.h"
#include "text/menu_commands.h"

#include <cstdio>
#include <vector>

std::intptr_t handleCommand(std::uintptr_t wParam, platform::WindowHandle window, std::uint32_t, std::intptr_t)
{
    noteStandInCall("handleCommand");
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
        // The view menu: the centre hex stays where it is.
        if (const int viewMode = viewModeOfCommand(platform::loWord(wParam)); viewMode >= 0)
            switchMapViewMode(viewMode, true, false, false, loadIconSetWithLayout);
        break;
    }
    return 0;
}

std::intptr_t handleKeyDown(std::uintptr_t virtualKey)
{
    noteStandInCall("handleKeyDown");
    handleFunctionKey(mainWindow, static_cast<int>(virtualKey));
    return 0;
}

void closeGameCommand()
{
    noteStandInCall("closeGameCommand");
    // Without the leave prompt a game simply goes back to the entry screen.
    if (programState != kStateEntryScreen)
        platform::postMessage(mainWindow, kMsgEntryScreen);
}

// The settings are written at both ends; the rest of leaving is still to come.
void quitProgram()
{
    noteStandInCall("quitProgram");
    saveOptionsIni();
    writePreferencesFile();
}

void exitAutomatedRun()
{
    noteStandInCall("exitAutomatedRun");
    saveOptionsIni();
    writePreferencesFile();
}
void loadPreferences()
{
    // The back buffer's size and the first run's language choice are still to come.
    noteStandInCall("loadPreferences");
    if (!readPreferencesFile())
        resetPreferences();
}

namespace {
bool commandLineGamePending = false;
}

bool openCommandLineFile(const std::string& commandLine)
{
    noteStandInCall("openCommandLineFile");
    // The first double-quoted path; option words around it are the options ini's.
    std::string path;
    if (const auto open = commandLine.find('"'); open != std::string::npos) {
        const auto close = commandLine.find('"', open + 1);
        path = commandLine.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
    }
    if (path.empty())
        return false;
    if (!loadScenarioFile(path, kLoadOpenScenario)) {
        std::fprintf(stderr, "zarvonne: %s could not be opened\n", path.c_str());
        return false;
    }
    commandLineGamePending = true;
    return true;
}

bool startCommandLineGame()
{
    if (!commandLineGamePending)
        return false;
    commandLineGamePending = false;
    noteStandInCall("startCommandLineGame");
    programState = kStatePlay;
    computeMapOnlyLayout();
    loadMenuByName(mainWindow, "GAME_MENU");
    redrawMap();
    redrawScreen();
    return true;
}

void chooseLanguageAtFirstRun()
{
    chooseLanguage(installFolder(), mainWindow, [](const std::vector<LanguageChoice>& choices) {
        return askLanguageChoice(mainWindow, choices);
    });
}
