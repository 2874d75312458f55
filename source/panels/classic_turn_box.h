// The classic turn box below the unit box: the unit's condition or the turn and date.
#pragma once

#include <string>

// The turn box (framework: the unit information panel) with the turn and date, presented.
void refreshTurnInfo();
// The same on the current drawing context without presenting.
void refreshTurnInfoQuiet();
// Over the turn box in play: the turn used and the planned combats.
void turnBoxHoverTexts(std::string& line1, std::string& line2);
