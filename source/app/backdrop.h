// The screen's backdrop: the classic screen's boxes, the panel of the program state, the classic
// microview and the map, or the title screen.
#pragma once

// Draws the screen backdrop into the drawing buffer and sets screenReady (the buffers may be
// shown from then on). `panelsOnly` leaves the map area alone.
void redrawBackdrop(bool panelsOnly);
