// The mini-map's services the map view calls. Incomplete: the mini-map arrives with its own
// issue; until then these draw nothing.
#pragma once

// Erases the view rectangle on the mini-maps before the view moves, and draws it again after.
void eraseMicroviewViewRect();
void drawMicroviewFrame();
// Brings the mini-map up to date at one hex.
void updateMicroviewAtHex(int column, int row, bool noPresent);
