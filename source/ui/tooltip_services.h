// The custom tooltip as the main window drives it: its window, its soft timers 4 to 7 and the
// mouse moves it is told about.
#pragma once

#include <string>
#include <string_view>

void createTooltipWindow();
void destroyTooltipWindow();
void hideTooltip();
// Enabled again and its rested mark cleared (the window was activated).
void rearmTooltip();
// Tells the tooltip where the mouse is now.
void tellTooltipMouse();
// Runs the tooltip's soft timers that fired (4 show, 5 follow-up, 6 hide, 7 cursor watch).
void pollTooltipTimers();

// The two lines the tooltip window shows; the status lines mirror their texts into them.
struct TooltipWindowTexts {
    std::string line1;
    std::string line2;
};
const TooltipWindowTexts& tooltipWindowTexts();
void setToolTipWindowText(std::string_view line1);
void setToolTipWindowText2(std::string_view line2);
// Both lines: the second line's text first, as the status line passes them (line 1, line 2).
void setToolTipWindowTexts(std::string_view line2, std::string_view line1);
