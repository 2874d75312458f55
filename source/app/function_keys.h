// The main window's function keys.
#pragma once

#include "platform/window_types.h"

#include <string>

// F11: writes NewGameText.xml, then the scenario's equipment and naval files ("<title>.eqp",
// "<title>.nqp") into the document folder, and says so. Answers the paths of the two files.
struct TranslationExport {
    bool textsWritten = false;
    bool equipmentWritten = false;
    std::string equipmentPath;
    std::string navalPath;
    std::string error;
};
TranslationExport exportTranslationFiles();
void handleFunctionKey(platform::WindowHandle window, int virtualKey);
