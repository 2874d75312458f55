// Adjustments of a freshly loaded picture's pixels: constant opacity and the player's brightness
// and colour strength.
#pragma once

#include "platform/surface.h"

// True when some pixel is not fully opaque.
bool hasTransparency(const platform::Surface& image);
// Makes an opaque picture translucent with constant alpha (colours premultiplied, truncated).
// Nothing changes for alpha 255, an empty picture or one that already has transparency.
void applyOpacity(platform::Surface& image, int alpha);
// Scales every pixel's saturation and value (HSV) by the two percentages; alpha is kept.
void adjustSaturationValue(platform::Surface& image, int saturationPercent, int valuePercent);
