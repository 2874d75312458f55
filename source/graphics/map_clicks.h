// Clicks on the map by program state and interaction mode.
#pragma once

// A click on an on-map hex in play, the deployment editor or move planning: selection and
// orders. The click handler's result (0 when nothing was handled).
int handleHexClick(int column, int row, bool rightButton);
