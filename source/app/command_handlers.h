// The main handlers the window procedure hands messages to: menu commands, keys, and leaving a
// game or the program (the gestures, clicks and zoom are app/mouse_gestures.h, click_routing.h and
// view_zoom.h).
#pragma once

#include "graphics/screen_layout.h"
#include "platform/main_window.h"
#include "platform/window_types.h"

#include <cstdint>
#include <string>

// A menu command (WM_COMMAND); its result is the message's result.
std::intptr_t handleCommand(std::uintptr_t wParam, platform::WindowHandle window, std::uint32_t message,
                            std::intptr_t lParam);
// A key press when the cursor is shown and no modal panel is open.
std::intptr_t handleKeyDown(std::uintptr_t virtualKey);
// "Close": leaves the game in progress (after the leave prompt) for the entry screen.
void closeGameCommand();
// Ends the program: settings written, queued input dropped, the window destroyed.
void quitProgram();
// SIGINT or SIGTERM: the game saved where something would be lost (saveInterruptedGame), then
// the program ends as quitProgram ends it, asking nothing, from inside any dialog's loop.
void endAfterInterrupt(int signal);
// The automated run reached its stop point: a copy of the game saved, settings written, the end.
void exitAutomatedRun();

// The start-up preferences ("zrv.cfg"), the entry-screen state and the size of the screen
// buffers; always true.
bool loadPreferences();
// The larger of the primary and the virtual screen, at least 1152 by 864.
LayoutSize backBufferSizeFor(const platform::SystemMetrics& metrics);

// The file named on the command line: the first double-quoted path, classified by its extension
// (any case). `playSwitch` when "--play" stands right before it.
struct CommandLineFile {
    enum class Kind { None, Scenario, SavedGame, TurnFile };
    std::string path;
    Kind kind = Kind::None;
    bool playSwitch = false;
    std::string error;  // why the command line names no file it could open
};
inline constexpr std::size_t kMaxCommandLinePath = 260;
CommandLineFile parseCommandLineFile(const std::string& commandLine);

// Opens the file named on the command line: a scenario enters the map editor with it, a saved
// game or turn file resumes in play. True when one was opened. With "--play" the scenario is
// kept for startCommandLineGame and false is answered.
bool openCommandLineFile(const std::string& commandLine);
// After "--play <file>": plays the file through Go To Game in place of the entry screen; false
// when there was none or it could not be loaded.
bool startCommandLineGame();
// From the start of the start-up until the game the command line names has its pictures: the
// pictures decoded for the first screen stay held, so the game's set-up shares them instead of
// decoding the same files again. Released at once when no game is waiting.
void holdStartUpPictures();
void releaseStartUpPicturesUnlessAGameWaits();
// The language choice of a first run (no "zrv.cfg" yet).
void chooseLanguageAtFirstRun();
