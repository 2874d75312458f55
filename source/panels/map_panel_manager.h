// The ten map-side panels of the map-only layout as a set: opening, closing, showing and placing
// them, and which unit panel stands in the top-right corner.
#pragma once

// 1: the group composition panel stands in the unit panel's place; 0: the unit view.
extern int groupCompositionMode;

// Flips groupCompositionMode and shows the unit panel it now names in place of the other.
void toggleUnitViewPanel();
