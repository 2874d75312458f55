// The main window's title, the fixed display resolution, the busy ticker and the objective-track
// menu mark.
#pragma once

#include <string>

// The title for the program state: the editor's "%s - %s", play's "%s - %s (%s) - %s %s" (with
// " (PBEM)" after the program's name in play by e-mail), else the program's name.
std::string mainWindowTitleText();
// Sets it as the main window's title.
void updateMainWindowTitle();

// At start-up with "ChangeScreenResolution": the wanted mode is prepared from "ScreenX"/"ScreenY".
void prepareResolutionChange();
// On message 1030. This platform cannot switch the display mode: the attempt is logged as failed
// and the window keeps the desktop's mode.
void applyResolution();
// Whether prepareResolutionChange readied a mode.
bool resolutionChangeReady();
