// The map-side panels that show one unit.
#pragma once

// Switches the top-right unit panel between the unit view and the stack panel.
void toggleUnitViewPanel();
