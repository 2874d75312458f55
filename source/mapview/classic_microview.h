// The classic mini-map on the screen buffer (framework panels off): its quick one-step scroll,
// clicks that centre the map view, and the scroll bands under the resting mouse.
#pragma once

#include "graphics/screen_layout.h"

// Scrolls by two columns or rows, moving the kept image with one copy and drawing only the cells
// that came into view.
void scrollClassicMicroviewStep(int direction);
// The repeat loop (microview_input.h) with the one-step scroll; it also ends under a modal dialog.
void classicMicroviewScrollLoop(int direction);
// A click on the image: centres the map view on the hex (or, in the unit-centring mode, both the
// mini-map and the map view on the selected unit). Nothing while the framework panels are on.
void classicMicroviewClick();
void classicMicroviewClickIfShown();
// The mouse resting on a scroll band scrolls while it stays there; false when it is not on one.
bool classicMicroviewHover(LayoutPoint cursor);
// Whether a map click centres on the selected unit rather than on the hex clicked.
extern bool microviewCentresOnUnit;
