// The shell's settings at start-up: the switches the start-up and the window procedure read,
// the display resolution and the window placement the preferences kept.
#pragma once

#include <string>
#include <string_view>

namespace platform {
struct WindowPlacement;
}

// The options the start-up and the window procedure read (the options file fills them).
struct ShellOptions {
    bool noIntro = false;           // "nointro"
    bool restart300 = false;        // "restart300"
    bool wheelZoomAllowed = true;   // "allowMouseWheelZoom"
    bool debugSwitch = false;       // "marrowby"
};
extern ShellOptions shellOptions;

// Writes one line under its category into the text log, when it is open.
void writeTextLogLine(std::string_view category, std::string_view line);
