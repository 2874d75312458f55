// The map-side panels as a set: showing and hiding one of them, and the switch between the layout
// with panels over the map and the classic side screen.
#pragma once

#include <memory>

class BaseDialog;

// Shows a hidden panel or hides a shown one, then brings the switches and the screen up to date;
// a null panel only does the latter. Answers handled.
bool toggleMapPanel(const std::shared_ptr<BaseDialog>& panel);
// The classic side screen in place of the panels (in play and move planning); answers handled.
bool switchToClassicLayout();
// The panels over the whole map in place of the classic side screen; answers handled.
bool switchToFrameworkLayout();
