// The control panel as the map display refreshes it after a display option or the state changed.
#pragma once

// Rebuilds the framework button panel when it is shown, else redraws the classic option buttons.
void refreshControlPanel(bool force);
// The classic control panel of play, drawn in the panel column of the classic arrangement.
void drawClassicControlPanel();
