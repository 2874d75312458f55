// Small file and folder services of the shell: the folders under the document and installation
// folders, the copy of the installed fonts and sounds, debug saves, the scenario file choice, the
// error box, the window title and the scenario validity text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Each ends in "/" (the saves folder: userSavesFolder in files/program_folders.h).
std::string graphicsOverrideFolder();  // the document folder's "Graphics Override"
std::string installGraphicsFolder();   // the installation's "Graphics"
std::string scenariosFolder();         // the installation's "Scenarios"

// Copies the installed "My Fonts" and sound files the document folder lacks; never overwrites.
void syncUserFolders();

// The main window's title, as UTF-8.
void setMainWindowTitle(const std::string& title);

// Saves the whole game to the saves folder as "<name>.sal" in play, else ".sce" (with the debug
// option: "<name><scenario> t<turn> <force>"); nothing in play by e-mail; failures are silent.
// The scenario and force names are made plain file names first.
void saveDebugGame(std::string_view name);
// The path saveDebugGame writes.
std::string debugSavePath(std::string_view name);

// The turn start's autosave ("auto"), owed until the new side's map frame is on screen, so the
// player sees the map without waiting for the save: once the frame is shown a posted message writes
// it, and whatever comes first of these writes it before: input, the side's "Begin turn" notice
// closed, another save, the program's end. Nothing the player does is handled before it is written.
// With both sides played by the computer it is written at once.
void saveTurnStartAutosave();
// Posts the owed autosave's message once the first map frame is shown; does nothing else.
void postOwedAutosaveOnceShown();
// Writes the owed autosave now, if one is owed.
void writeOwedAutosave();
bool autosaveOwed();

// Lets the player choose a game file of the dialog kind and loads it: the loader's result, or 0
// when nothing was loaded (a refused file gets the "NOT LOADABLE" alert; unless the kind is 1,
// no side is left to the computer). `largeFile` is set for a file of size class 3.
int chooseScenarioFile(int kind, bool& largeFile);
// The path of the last file loaded through chooseScenarioFile.
const std::string& lastScenarioPath();

// A modal error box over the main window, titled with the program's name.
void showErrorBox(const std::string& text);
// Posts the "&Forces" command to the main window.
void postForcesCommand();
