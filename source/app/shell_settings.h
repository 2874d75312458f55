// The shell's settings at start-up: the options ini with the command line, the text log, the
// display resolution, the user's folders and the processor affinity.
#pragma once

#include <string>
#include <string_view>

namespace platform {
struct WindowPlacement;
}

// The options the start-up and the window procedure read.
struct ShellOptions {
    bool logOn = false;             // "zrvnlog": the text log is written
    bool noIntro = false;           // "nointro"
    bool restart300 = false;        // "restart300"
    bool wheelZoomAllowed = true;   // "allowMouseWheelZoom"
    bool debugSwitch = false;       // "marrowby"
};
extern ShellOptions shellOptions;

// Reads the options, then lets option names on the command line switch Y/N options on.
void loadOptionsIni(const std::string& commandLine);
// Opens "zrvnlog.txt" in the document folder when the log is on.
void openLog();
void closeLog();
// Writes one line under its category into the text log, when it is open.
void writeTextLogLine(std::string_view category, std::string_view line);
void prepareResolutionChange();
void applyResolution();
// Copies the installation's "My Fonts" and "Sound" files the document folder lacks.
void syncUserFolders();
void applyProcessorAffinity();
// The window placement the preferences file kept, when it was read completely; else null.
const platform::WindowPlacement* storedWindowPlacement();
