// The shell's settings at start-up: the switches the start-up and the window procedure read,
// the display resolution and the window placement the preferences kept.
#pragma once

#include <string>
#include <string_view>

#include "options/shell_options.h"

namespace platform {
struct WindowPlacement;
}


// Writes one line under its category into the text log, when it is open.
void writeTextLogLine(std::string_view category, std::string_view line);
