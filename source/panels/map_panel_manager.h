// The map-side panels as a set: showing and hiding one of them, and the switch between the layout
// with panels over the map and the classic side screen.
#pragma once

#include "ui/base_dialog.h"

#include <memory>

// The construction settings every map-side panel passes: built as a modal dialog that keeps the
// pointer where it is, placed in `placementMode`'s corner, draggable. The panel's own constructor
// then clears `modal` and `showCloseBox`.
DialogSettings mapPanelSettings(int placementMode);

// Shows a hidden panel or hides a shown one, then brings the switches and the screen up to date;
// a null panel only does the latter. Answers handled.
bool toggleMapPanel(const std::shared_ptr<BaseDialog>& panel);
// The classic side screen in place of the panels (in play and move planning); answers handled.
bool switchToClassicLayout();
// The panels over the whole map in place of the classic side screen; answers handled.
bool switchToFrameworkLayout();
