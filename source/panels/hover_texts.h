// What the map screen says about the thing under the mouse: the two status texts and the cursor.
#pragma once

#include <string>

namespace platform {
class Cursor;
}

// Fills both status texts for the mouse position in the states that show the map; the cursor to
// show, or null for no change.
const platform::Cursor* hoverStatusTexts(std::string& first, std::string& second);
