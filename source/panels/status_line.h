// The status line of the map-side panels: where it draws, and the drawing state of the panel
// buttons of the button bar.
#pragma once

#include <string>

#include "graphics/draw_target.h"

// The context the status line draws with; it starts where map drawing draws.
extern DrawContext** statusLineDrawDc;

struct ButtonBarDrawState;

// How the panel buttons of the button bar are drawn.
struct PanelButtonDrawing {
    const ButtonBarDrawState* bar = nullptr;
    std::string text;
    int left = 0;
    int top = 0;
    int pressed = 0;
    int highlighted = 0;
    int buttonSize = 20;  // pixels
};
PanelButtonDrawing& panelButtonDrawing();
