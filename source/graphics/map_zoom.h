// Map zoom: the magnification applied when the map back buffer is copied to the screen, and the
// one conversion from a screen position to a map back buffer position that every hit test uses.
#pragma once

#include "graphics/screen_layout.h"

inline constexpr float kMinimumZoom = 1.0f;
inline constexpr float kMaximumZoom = 2.0f;

// Always within 1.0 to 2.0.
extern float mapZoom;
// The shift of the zoomed source rectangle that keeps the map view's centre in place.
extern LayoutPoint zoomOffset;

// Clamps, stores, recomputes the offset and posts the delayed full redraw; returns the old zoom.
float setZoomFactor(float zoom);

// The map back buffer pixel that the screen pixel (x, y) of the map view shows.
LayoutPoint screenToMapBuffer(int x, int y);

// The source rectangle of the map back buffer that the map view shows at the current zoom.
LayoutRect zoomedSourceRect();
