// The map-side panels as the shell opens, lays out and closes them at its events.
#pragma once

#include "panels/unit_panel_routing.h"

// Start-up without a file: only the status-line panel, shown with the standard set.
void createStatusLinePanel();
// The unit panels that are shown redraw at the next refresh pass.
void flagMapSidePanelsForRedraw();
// Closes and reopens the panels unless the dialog stack holds exactly the ten of them.
void reopenMapSidePanelsIfIncomplete();
// The entry screen: every panel hidden but the status line.
void showEntryScreenPanel();
// The warfare panel shows the current figures again.
void refreshWarfarePanel();
// Makes the status-line panel visible.
void showStatusLinePanel();
// After the screen was laid out for the program state: in play and move planning a missing panel
// reopens and all refresh; in the replay they reopen, reset, and the status line shows.
void fitMapPanelsToLayout();
