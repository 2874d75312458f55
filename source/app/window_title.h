// The main window's title, the fixed display resolution, the busy ticker and the objective-track
// menu mark.
#pragma once

#include <string>

namespace platform {
class DrawContext;
class Menu;
}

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

// The busy ticker: 12 cells of 12 by 12, 13 apart, centred on x (x - 78 to x + 77), from y.
// Step 0 lays the background (the first row of "boxes"); step n marks cell n mod 12 and clears
// cell (n - 1) mod 12 (cells of "unitviewNew"). Drawn on the drawing buffer and shown at once.
void drawBusyTicker(int step, int x, int y);
// The same on a given drawing context, without showing it.
void drawBusyTickerOn(platform::DrawContext& dc, int step, int x, int y);

// The radio mark on the "Track 1" .. "Track 5" item of the side to move's objective track, in the
// play, editor, deployment and replay states; false when nothing was marked.
bool checkObjectiveTrackMenuItem(platform::Menu& menu);
