// The status line of the map-side panels: where it draws, and the drawing state of the panel
// buttons of the button bar.
#pragma once

#include <array>
#include <string>
#include <string_view>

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

// The two status texts: line 1 the lower, line 2 the upper. Sets both and draws them.
void setStatusLines(std::string_view first, std::string_view second);
// Stores both texts without drawing them.
void storeStatusTexts(std::string_view first, std::string_view second);
// The texts last set or stored: [0] line 1, [1] line 2.
const std::array<std::string, 2>& statusLineTexts();
