// Switching the map view mode with the map kept on the same hex.
#pragma once

#include <functional>

// Loads a view mode's picture set; normally a call of loadIconSet.
using ViewModeLoader = std::function<void(int viewMode)>;

// Switches to `viewMode` through `loader`: nothing when it is current and `force` is false. The
// centre hex (or, `atCursor`, the hex under the mouse) stays in view. `interactive` shows the busy
// cursor and notice, puts the hex back and redraws the screen. The menu marks follow the new mode.
// Returns false when nothing was switched.
bool switchMapViewMode(int viewMode, bool interactive, bool force, bool atCursor, const ViewModeLoader& loader);

// The usual loader: loadIconSet with the layout.
void loadIconSetWithLayout(int viewMode);

// The view mode a view menu command switches to; -1 for any other command.
int viewModeOfCommand(int commandId);
