// The end of the graphics: their release at shutdown, the error box of a fatal start-up failure
// and the fatal stop when the machine runs out of graphics resources.
#pragma once

#include <string>
#include <string_view>

// Releases the screen pictures, the buffers, the fonts and every cached picture, and empties the
// data-file index. The screen pictures' release result.
bool releaseGraphics();

// A modal error box over the main window, titled with the program's name.
void showFatalErrorBox(const std::string& text);

// The text of a message the text table may lack: the table's text for `key` when it has one,
// else the English default.
std::string textOrDefault(std::string_view key, std::string_view english);

// Where failOutOfResources saves the game in progress (in the Saves folder).
inline constexpr std::string_view kResourceErrorSaveName = "Resource Error Save";

// A picture or drawing context could not be made: saves a game in progress under a fixed name in
// the Saves folder (no dialog: the machine is out of resources), says so in the error box with
// the error number and `detail`, releases the graphics and stops the program through the crash
// guard (a crash report, then an orderly end).
[[noreturn]] void failOutOfResources(int errorNumber, std::string_view detail);
