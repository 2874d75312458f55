// The spine of the process: the start-up sequence (folders, texts, options, log, the main window
// with its buffers, sound, the command-line file, the first screen), the message loop, and the
// shutdown that releases everything in a fixed order.
#pragma once

#include <cstdint>
#include <string>

struct ProgramRequest {
    std::string programPath;  // the program file, whose folder is the installation
    std::string commandLine;  // option words, and a file to open in double quotes
};

// The folders the sound effects and the music are loaded from.
extern std::string soundFolder;
extern std::string musicFolder;

// Hands the game core the windowed game's functions it calls (model/core_hooks.h, and the news
// lines of model/game_news.h).
void registerCoreHooks();
// Hands the panels the dialogs they open (panels/panel_hooks.h).
void registerPanelHooks();
// Hands the pictures, the map view and the toolkit what they ask of the layers above them: the
// status lines, the backdrop, whether a modal dialog is open, the dialogs' pictures, the map
// panels after a new layout (graphics/shell_hooks.h).
void registerShellHooks();
// Hands the map view the panels, dialogs, hover texts and editor handlers it calls
// (mapview/map_view_hooks.h).
void registerMapViewHooks();
// Play by e-mail's calls into the shell (options file, turn-file save, menu bar) and the loader's
// turn-password check.
void registerPbemHooks();

// Start-up, message loop and shutdown; always 0 (the exit code says whether the run crashed).
int runProgram(const ProgramRequest& request);
// The start-up alone, up to the first screen's request: true when the window is up and the message
// loop may run; false after a failed start (told to the player and its final steps taken).
bool startProgram(const ProgramRequest& request);
// The shutdown after the message loop, in its fixed order.
void endProgram();

// runProgram and the main window's tear-down inside the crash guard. The process's exit code: 0
// after a clean end, 1 after a caught crash (the crash report written, the log told which).
int runGuardedProgram(const ProgramRequest& request);

// The main window, its cursors, intro and entry menu, the screen pictures and buffers; false when
// the window cannot be made or the screen pictures cannot be loaded.
bool initGraphics(bool skipIntro);

// Reads the client size, lays the screen out again and redraws it; with `create` the buffers are
// made anew and the font settings loaded. False when a buffer cannot be made.
bool rebuildScreenBuffers(bool create);

// A WM_SIZE that needs no rebuild: the client size last read, or an empty client (minimised).
bool clientSizeUnchanged(std::intptr_t lParam, std::uintptr_t wParam);

// Adds every "*.ttf" of the user's "My Fonts" folder as a private font; the files that add a font
// are kept in privateFontResources.
void loadPrivateFonts();
void setSoundFolders();
// Posts message 1031 (the entry screen) to the main window.
void requestEntryScreen();
