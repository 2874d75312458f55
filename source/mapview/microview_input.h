// The mouse and keys on a mini-map: the status texts and cursor over it, and the repeat loop of a
// held arrow key or of the mouse resting on a scroll band.
#pragma once

#include "mapview/microview.h"

#include <functional>
#include <string>

namespace platform {
class Cursor;
}

// The status texts and cursor for the cursor position (client coordinates); false, nothing
// changed, while the mini-map is hidden or the position lies outside its frame box. A cursor
// left null keeps the one shown.
bool microviewHoverText(const Microview& view, LayoutPoint cursor, std::string& status, std::string& detail,
                        const platform::Cursor*& shape);

// One step of a scroll loop: scrolls the mini-map by the direction and shows the result.
using MicroviewStep = std::function<void(int direction)>;
// Repeats `step` while the arrow key of `direction` (0, 2, 4, 6) is held, or (direction 8) while
// the mouse rests on a band that scrolls: after 200 ms, then 150, 100 and every 50 ms. Ends on a
// wake message, on other input (keys) or when the mouse leaves the bands, when the program has no
// active window, and with `stopUnderModal` under a modal dialog. Queued input is dropped after.
void runMicroviewScrollLoop(Microview& view, int direction, const MicroviewStep& step, bool stopUnderModal);
// The loop with scrollMicroviewStep and then the redraw action.
void microviewScrollLoop(Microview& view, int direction, const std::function<void()>& redraw);
