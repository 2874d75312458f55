// Input helpers of the main window.
#pragma once

// Puts the mouse pointer on a client point of the main window and posts the mouse move the
// window would have seen, so the hover state follows.
void warpCursor(int x, int y);

// The mouse (cursorPos) lies inside the map view (mapAreaRect).
bool cursorInMapArea();
