// The editors' part of what the map view and the panels do: a click on the map, the deployment
// mode box, the editors' hover help. They call these through their hook tables
// (mapview/map_view_hooks.h, panels/panel_hooks.h), registered once at start-up.
#pragma once

// Fills in the editors' members of the map view's and the panels' hooks.
void registerEditorHandlers();
