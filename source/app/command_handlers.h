// The main handlers the window procedure hands messages to: menu commands, keys, and leaving a
// game or the program (the gestures, clicks and zoom are app/mouse_gestures.h, click_routing.h and
// view_zoom.h).
#pragma once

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
// The program's own work before it ends (settings written).
void quitProgram();
// The automated run reached its stop point: save and end.
void exitAutomatedRun();
// The start-up preferences ("zrv.cfg").
void loadPreferences();
// Opens the file named on the command line (the first quoted path, or the first argument); true
// when one was opened.
bool openCommandLineFile(const std::string& commandLine);
// When a game was opened from the command line and not started yet: starts play with it in place
// of the entry screen; false otherwise.
bool startCommandLineGame();
// The language choice of a first run (no "zrv.cfg" yet).
void chooseLanguageAtFirstRun();
