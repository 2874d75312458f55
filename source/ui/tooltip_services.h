// The custom tooltip as the main window drives it: its window, its soft timers 4 to 7 and the
// mouse moves it is told about.
#pragma once

void createTooltipWindow();
void destroyTooltipWindow();
void hideTooltip();
// Enabled again and its rested mark cleared (the window was activated).
void rearmTooltip();
// Tells the tooltip where the mouse is now.
void tellTooltipMouse();
// Runs the tooltip's soft timers that fired (4 show, 5 follow-up, 6 hide, 7 cursor watch).
void pollTooltipTimers();
