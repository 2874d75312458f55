// The modal error box for failures that stop the program (start-up errors).
#pragma once

#include <string>

namespace platform {

// Shows the text in a modal error box and waits until it is closed. Without a display the text
// goes to the standard error stream instead.
void showFatalErrorBox(const std::string& title, const std::string& text);

}  // namespace platform
