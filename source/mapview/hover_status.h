// While the mouse moves over the main window: the status texts and the cursor for what lies under
// it, and whether animations are skipped. The edge-scroll direction is in edge_scroll.h.
#pragma once

#include "graphics/window_state.h"

#include <cstdint>
#include <string>

namespace platform {
class Cursor;
}

// The first status text last shown (at most 131 bytes).
extern std::string lastStatusText;

// The hover update: the state's describer (or the override, null for none) gives both texts and
// the cursor; in the map states the map starts scrolling when the mouse rests on an edge. With
// `storeFirst` the status texts are emptied first.
void refreshHoverStatus(const platform::Cursor* cursorOverride, bool storeFirst);

// Map effects, news and other animations are skipped: the window is minimised, the option
// "nodelay" is on, Shift is held or Caps Lock is on.
bool skipAnimations();
// The cursor shape and the status texts for what lies under the mouse; `cursorOverride` 0 for
// none, else a hit-test code of the frame whose sizing cursor to show.
void updateHoverStatus(std::uint32_t cursorOverride, bool force);
// A panel that takes all input is open over the map: the classic text box or a modal dialog.
bool modalPanelOpen();
