// What the title screen says about the thing under the mouse.
#pragma once

#include <string>

namespace platform {
class Cursor;
}

// Fills both status texts for the mouse position; the cursor to show, or null for no change.
const platform::Cursor* titleScreenHoverTexts(std::string& first, std::string& second);
