// The map-side panels as the shell opens, lays out and closes them.
#pragma once

#include "panels/unit_panel_routing.h"

void createStatusLinePanel();
void flagMapSidePanelsForRedraw();
// Places the panels anew for the current layout.
void placeMapSidePanels();
// Closes and reopens the panels unless the dialog stack holds exactly the ten of them.
void reopenMapSidePanelsIfIncomplete();
// Clears the map panels' flags and shows the entry-screen panel.
void showEntryScreenPanel();
void closeMapSidePanels();
// Clears the visible flag of the ten map-side panels (they stay open).
void hideMapSidePanels();
// Refreshes the open map-side panels (with `rebuild`, their contents anew).
void refreshMapSidePanels(bool rebuild);
// Clears the panels' state for a replay (with `rebuild`, their contents anew).
void resetMapSidePanels(bool rebuild);
// The warfare panel shows the current figures again.
void refreshWarfarePanel();
// Makes the status-line panel visible.
void showStatusLinePanel();
