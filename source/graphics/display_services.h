// Map display services the shell calls that belong to the picture sets, the backdrop, the hover
// status, the menu check marks and the map's input helpers.
#pragma once

#include <cstdint>

#include "graphics/bitmap_cache.h"
#include "graphics/bitmap_sets.h"
#include "mapview/map_redraws.h"

// Draws the screen backdrop into the drawing buffer and sets screenReady (the buffers may be
// shown from then on). `panelsOnly` leaves the map area alone.
void redrawBackdrop(bool panelsOnly);
void releaseBitmapPalette();
// The 110 counter colour schemes restored from their built-in copy.
void restoreCounterColourSchemes();
// The check marks and greyed items of the main window's menu (menu_checks.h); with the control
// panel's buttons.
void updateMenuChecks(bool refreshControlPanel);
// The cursor shape and the status texts for what lies under the mouse; `cursorOverride` 0 for
// none, else a hit-test code of the frame whose sizing cursor to show.
void updateHoverStatus(std::uint32_t cursorOverride, bool force);
// A panel that takes all input is open over the map.
bool modalPanelOpen();
