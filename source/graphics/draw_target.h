// Where map drawing draws: the drawing context in use, reached through one pointer so that the
// map, the status line and the panels can all be pointed at another target (a printer or a
// picture for a movie) at once.
#pragma once

class DrawContext;

// The drawing context of the map window; null until the window's surface exists.
extern DrawContext* mapDrawDc;
// The variable that drawing reads its context from; starts at mapDrawDc.
extern DrawContext** currentDrawDc;

// The value currentDrawDc starts with, for the globals that start where map drawing starts.
constexpr DrawContext** initialDrawDc() { return &mapDrawDc; }
