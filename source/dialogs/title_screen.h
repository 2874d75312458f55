// The title screen of the entry state, drawn over the backdrop: the framed title box with the
// title picture, centred in the play area above the information panel.
#pragma once

#include "graphics/screen_layout.h"

inline constexpr int kTitleBoxWidth = 580;
inline constexpr int kTitleBoxHeight = 276;

// The top-left corner of the title box for the current screen layout.
LayoutPoint titleBoxOrigin();

// The corner of the first hot spot below the box, written by every title draw (0 before the
// first); the hover and click handlers read it.
extern int titleHotSpotX;
extern int titleHotSpotY;

void drawTitleScreen();

// The six hot spots below the title box: 25 x 25 squares (both edges inside) 37 pixels apart,
// from the corner the last title draw left.
inline constexpr int kTitleHotSpotCount = 6;
inline constexpr int kTitleHotSpotSize = 25;
inline constexpr int kTitleHotSpotPitch = 37;
// The hot spot under a client point, or -1.
int titleHotSpotAt(int x, int y);
