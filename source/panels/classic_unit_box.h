// The classic unit box above the control panel: the selected or hovered unit and its stack.
#pragma once

#include <string>

// The help texts of the stack area; true when they applied.
bool stackHoverTexts(std::string& line1, std::string& line2);
// The help texts of the unit box; true over one of the two icon columns.
bool unitBoxHoverTexts(std::string& line1, std::string& line2);
// A click on the unit box.
void unitBoxClick();
