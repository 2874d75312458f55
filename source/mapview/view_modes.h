// Switching the map view mode with the map kept on the same hex.
#pragma once

#include <functional>

// Loads a view mode's picture set; normally a call of loadIconSet.
using ViewModeLoader = std::function<void(int viewMode)>;

// How a switch goes: `interactive` shows the busy cursor and notice, puts the hex back and redraws
// the screen; `force` switches to the current mode too; `atCursor` keeps the hex under the mouse
// in view rather than the centre hex.
struct ViewSwitch {
    bool interactive = false;
    bool force = false;
    bool atCursor = false;
};
// Switches to `viewMode` through `loader`: nothing when it is current and not forced. The menu
// marks follow the new mode. Returns false when nothing was switched.
bool switchMapViewMode(int viewMode, ViewSwitch how, const ViewModeLoader& loader);

// Runs `draw` with the map at a fixed view: `viewMode`'s pictures (without laying the screen out
// again), zoom 1.0, and the place names, weather, grid and possession marks off. The view, its
// pictures, the zoom and the options are all back as they were afterwards.
void drawAtFixedView(int viewMode, const std::function<void()>& draw);

// The usual loader: loadIconSet with the layout.
void loadIconSetWithLayout(int viewMode);

// The view mode a view menu command switches to; -1 for any other command.
int viewModeOfCommand(int commandId);
