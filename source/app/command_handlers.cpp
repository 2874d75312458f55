// The shell's handlers of leaving (close, quit, the end of an automated run), the start-up
// preferences and the file named on the command line.
#include "app/command_handlers.h"

#include "app/computer_run_input.h"
#include "app/dialog_prompts.h"
#include "app/main_window_proc.h"
#include "app/menu_loading.h"
#include "app/options_ini.h"
#include "app/preferences.h"
#include "app/program_states.h"
#include "app/shell_files.h"
#include "app/text_log.h"
#include "base/game_host.h"
#include "engine/turn_sequence.h"
#include "files/data_file_lookup.h"
#include "files/program_folders.h"
#include "files/scenario_file.h"
#include "files/scenario_loading.h"
#include "platform/draw_target.h"
#include "graphics/bitmap_cache.h"
#include "graphics/main_window_messages.h"
#include "mapview/microview_gestures.h"
#include "mapview/map_redraws.h"
#include "graphics/presentation.h"
#include "graphics/screen_buffers.h"
#include "graphics/screen_layout.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include "panels/map_panel_manager.h"
#include "platform/draw_context.h"
#include "platform/message_queue.h"
#include "platform/messages.h"

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

namespace {
// quitProgram drops at most this many queued input messages.
constexpr int kQuitDiscardLimit = 100;
}  // namespace

// Only a request is posted here. The game is still open when this returns, and the change to the
// entry screen waits until the window handles the message. A refused prompt leaves everything as
// it was.
void closeGameCommand()
{
    if (askBeforeLeaving(LeaveKind::Close))
        platform::postMessage(mainWindow, kMsgEntryScreen);
}

void quitProgram()
{
    nestedLoopActive = false;
    // The replay holds the state it found; its settings are not the player's.
    if (programState != kStateReplay) {
        writePreferencesFile();
        saveOptionsIni();
    }
    if (playMode == 'y' && turnRoundsUsed == 999)
        pbemTurnSent = true;
    // Only input is dropped: the requests already posted still reach the window.
    discardQueuedInput(mainWindow, kQuitDiscardLimit);
    // Posted rather than carried out, so the caller's code still finishes before the window goes.
    // Anything that must be written has to be written above this line.
    platform::postMessage(mainWindow, platform::WM_DESTROY);
}

void endAfterInterrupt(int signal)
{
    gameHost().logLine("Exit     :", "Signal " + std::to_string(signal) + " (" +
                                        (signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : "other") +
                                        "): the program ends without questions");
    // The save comes before quitProgram, while the game is still as the signal found it.
    saveInterruptedGame();
    quitProgram();
    // A dialog's own loop would wait for the destroy message it never gets: every loop ends on quit.
    platform::postQuitMessage(0);
}

void exitAutomatedRun()
{
    // The same ending as quitProgram, with three differences: a copy of the game is saved first,
    // the settings are written whatever the program state, and pbemTurnSent is set without looking
    // at the play mode. Queued input is not dropped.
    saveDebugGame("automated");
    nestedLoopActive = false;
    writePreferencesFile();
    saveOptionsIni();
    pbemTurnSent = true;
    platform::postMessage(mainWindow, platform::WM_DESTROY);
}

LayoutSize backBufferSizeFor(const platform::SystemMetrics& metrics)
{
    // Width and height are chosen separately, so the result can mix screens. A primary screen of
    // 1280 by 1024 inside a virtual one of 3000 by 800 gives 3000 by 1024, and a single 1024 by
    // 768 screen gives the minimum of 1152 by 864.
    return LayoutSize{std::max({metrics.screenWidth, metrics.virtualScreenWidth, kMinimumBackBufferSize.width}),
                      std::max({metrics.screenHeight, metrics.virtualScreenHeight, kMinimumBackBufferSize.height})};
}

bool loadPreferences()
{
    // Remembered up front because both reading the file and resetting may overwrite the option. It
    // is only ever forced on afterwards: when it was not set before, the value from the file or
    // the defaults stands.
    const bool noIntroSet = shellPreferences.noIntroOption != 0;
    if (!readPreferencesFile()) {
        resetPreferences();
        logCategoryLine(2, "Unable to load preferences");
    }
    if (noIntroSet)
        shellPreferences.noIntroOption = 1;
    // Mode 5 (no sound device) is not a choice a player can keep.
    if (shellPreferences.backgroundSoundMode == 5)
        shellPreferences.backgroundSoundMode = 4;
    gameChangedMark = false;
    // The old state has to be copied before the next line replaces it.
    previousProgramState = programState;
    programState = kStateEntryScreen;
    mapOptions.spareDisplayOption = 0;
    pbemTurnSent = false;
    backBufferSize = backBufferSizeFor(platform::systemMetrics());
    return true;
}

namespace {

// The file of "--play <file>", started through Go To Game once the window is up.
std::string playSwitchPath;
std::unique_ptr<SharedPictureScope> startUpPictures;

// Reports on the error output and in the log, and answers false in every case so that callers can
// return its result directly.
bool refuseCommandLine(const std::string& why)
{
    std::fprintf(stderr, "zarvonne: %s\n", why.c_str());
    logCategoryLine(2, why);
    return false;
}

// The screen goes black while a file named at start-up is read.
void blackScreen()
{
    if (DrawContext* dc = drawingBufferDc())
        dc->fillRect(platform::Rect{0, 0, screenSize.width, screenSize.height}, platform::rgb(0, 0, 0));
    presentRect(0, 0, screenSize.width, screenSize.height, true);
}

// A saved game or turn file: the game resumes in play.
bool resumeCommandLineGame(const std::string& path, int mode)
{
    // A failed load returns before the layout, panels or menu are touched. After a good one the
    // order matters: the layout is computed before the panels are reset and the screen redrawn,
    // and the game resumes only once all of that is in place.
    if (!loadScenarioFile(path, mode))
        return false;
    centerMicroviewsAfterLoad();
    computeMapOnlyLayout();
    resetMapPanels(true);
    redrawScreen();
    showGameMenu(false);
    resumeLoadedGame();
    return true;
}

}  // namespace

// Only the first quoted path counts. For example, --play "/games/Test.SCE" gives the path without
// quotes, playSwitch true and Kind::Scenario. No quote at all is not an error and gives an empty
// path; an opening quote without its partner gives an error text.
CommandLineFile parseCommandLineFile(const std::string& commandLine)
{
    CommandLineFile file;
    const auto open = commandLine.find('"');
    if (open == std::string::npos)
        return file;
    const auto close = commandLine.find('"', open + 1);
    if (close == std::string::npos) {
        file.error = "the command line has an opening quote without its closing one";
        return file;
    }
    file.path = commandLine.substr(open + 1, close - open - 1);
    // Measured in bytes, not characters: 260 is accepted and 261 refused. The path is cleared so
    // that no caller can use it along with the error.
    if (file.path.size() > kMaxCommandLinePath) {
        file.error = "the file named on the command line has too long a path";
        file.path.clear();
        return file;
    }
    // The switch must stand right before the quoted path.
    std::string before = commandLine.substr(0, open);
    while (!before.empty() && before.back() == ' ')
        before.pop_back();
    // The switch must be a whole word: "x --play" matches, "x--play" does not. The size tests come
    // first because they keep both index calculations from running below zero. Trailing blanks are
    // already gone, so several blanks before the quote do no harm.
    file.playSwitch = before.size() >= 6 && before.compare(before.size() - 6, 6, "--play") == 0 &&
                      (before.size() == 6 || before[before.size() - 7] == ' ');
    // Going through u8string makes the path read as UTF-8 on every platform, instead of in the
    // system's narrow encoding.
    const std::filesystem::path p(std::u8string(file.path.begin(), file.path.end()));
    std::string name = p.filename().string();
    std::string extension = p.extension().string();
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // bytes above 127 can be. Only these copies are lowered; file.path keeps its case for opening
    // the file.
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // An extension that matches nothing leaves Kind::None, which openCommandLineFile passes over
    // without a message.
    if (name == "updateme.sc9")
        file.kind = CommandLineFile::Kind::None;
    else if (extension == ".sce")
        file.kind = CommandLineFile::Kind::Scenario;
    else if (extension == ".sal")
        file.kind = CommandLineFile::Kind::SavedGame;
    else if (extension == ".pbl")
        file.kind = CommandLineFile::Kind::TurnFile;
    return file;
}

bool openCommandLineFile(const std::string& commandLine)
{
    const CommandLineFile file = parseCommandLineFile(commandLine);
    if (!file.error.empty())
        return refuseCommandLine(file.error);
    if (file.path.empty() || file.kind == CommandLineFile::Kind::None)
        return false;
    logCategoryLine(2, file.path);
    // With an error code the check does not throw; a path that cannot be examined counts as not a
    // file.
    std::error_code error;
    const std::filesystem::path p(std::u8string(file.path.begin(), file.path.end()));
    if (!std::filesystem::is_regular_file(p, error))
        return refuseCommandLine(std::string(file.path).append(" is not a file"));
    // Probed before the screen, graphics folder or program state is changed, so a refusal here
    // leaves the start-up undisturbed.
    if (probeScenarioFile(file.path) == 0)
        return refuseCommandLine(std::string(file.path).append(" is no game file this program can read"));
    if (file.playSwitch) {
        // Played once the window is up, in place of the entry screen.
        playSwitchPath = file.path;
        return false;
    }
    switch (file.kind) {
    case CommandLineFile::Kind::Scenario:
        blackScreen();
        selectGraphicsFolder("", "");
        enterMapEditor();
        if (!loadScenarioFile(file.path, kLoadOpenScenario))
            return false;
        centerMicroviewsAfterLoad();
        startScenarioPlay();
        return true;
    case CommandLineFile::Kind::SavedGame:
        return resumeCommandLineGame(file.path, kLoadOpenSavedGame);
    case CommandLineFile::Kind::TurnFile:
        blackScreen();
        return resumeCommandLineGame(file.path, kLoadOpenTurnFile);
    case CommandLineFile::Kind::None:
        break;
    }
    return false;
}

bool startCommandLineGame()
{
    if (playSwitchPath.empty()) {
        startUpPictures.reset();
        return false;
    }
    // Taking the path out empties it, so a second call finds nothing waiting and returns false.
    const std::string path = std::exchange(playSwitchPath, std::string());
    bool started = false;
    // The outcome is also kept in started, since the lambda's own result goes to goToGameWith. The
    // file is probed again because it may have changed since the command line was read.
    goToGameWith([&] {
        started = probeScenarioFile(path) != 0 && loadScenarioFile(path, kLoadOpenScenario);
        if (started)
            centerMicroviewsAfterLoad();
        return started ? 1 : 0;
    });
    startUpPictures.reset();
    return started;
}

void holdStartUpPictures()
{
    // The new scope is built before any earlier one is released, so pictures held by both are
    // never let go in between.
    startUpPictures = std::make_unique<SharedPictureScope>();
}

void releaseStartUpPicturesUnlessAGameWaits()
{
    // With a game waiting, the scope is left for startCommandLineGame, which releases it whether
    // or not the load succeeds.
    if (playSwitchPath.empty())
        startUpPictures.reset();
}

void chooseLanguageAtFirstRun()
{
    chooseLanguage(installFolder(), mainWindow, [](const std::vector<LanguageChoice>& choices) {
        return askLanguageChoice(mainWindow, choices);
    });
}
