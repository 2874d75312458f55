// The control panel as the map display refreshes it after a display option or the state changed.
#pragma once

// Rebuilds the framework button panel when it is shown, else redraws the classic option buttons.
void refreshControlPanel(bool force);
// A click the window routed in play, deployment and move planning: the control panel's buttons,
// else the map area (clickMapAtCursor). True when it took the click; button 0 left, 1 right. A
// left click in the map area is never taken, so that the press can drag the map.
bool mainAreaClick(int button);
// The classic control panel of play, drawn in the panel column of the classic arrangement.
void drawClassicControlPanel();
