// Input helpers of the main window: hit tests on the last cursor position, the classic icon and
// text buttons, waiting for the mouse buttons, draining queued input, warping the cursor and the
// wheel's zoom requests.
#pragma once

#include "graphics/window_state.h"

#include <cstdint>

// Reads the pointer and stores it in cursorPos (client coordinates).
void updateCursorPos();
// cursorPos lies in the map area (edges included).
bool cursorInMapArea();
// left <= x <= right and top <= y <= bottom.
bool cursorInRect(int left, int top, int right, int bottom);
// A classic 25 x 25 icon button at (x, y) under the cursor: its pressed face is drawn; with
// `withClick` the "click" sounds, the release is awaited and the normal face comes back.
bool hitIconButton(int x, int y, int buttonNumber, bool withClick);
// The same for the classic text buttons of 55 x 20, 160 x 34 and 160 x 20 pixels (other sizes
// are hit-tested but draw nothing).
bool clickClassicButton(int x, int y, int width, int height, bool withClick);
bool isRightButtonUp();
// Waits until both buttons are up, draining queued input after each.
void waitMouseRelease();
// Drops queued keyboard and mouse input of the main window (posted requests stay), then posts
// the drained marker. Always false.
bool flushInput();
// Turns wheel turns into zoom requests: small deltas add up, at 60 units either way one request is
// posted and the count starts again (a 120 notch is one step).
void postWheelZoom(int delta);
// Forgets a half-turned wheel (tests, and a new map).
void resetWheelZoom();
// The classic control panel's small buttons under the mini-map, with the unit and turn boxes and
// the mini-map's frame (only on the laid-out classic screen). A popup menu calls it once it has
// closed: the menu may have covered them and its command may have changed the unit they show.
void redrawClassicMapButtons();
