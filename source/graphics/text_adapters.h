// Small drawing helpers over a drawing-context variable, for the classic mini-map and side
// panels: small text, centred equipment text, and copies into and within that context.
#pragma once

#include <string>
#include <string_view>

#include "fonts/game_font.h"

// The small font's text at (x, y) on the context the variable holds: through the configured font,
// or glyph by glyph from "zrvfont" with a dark rim when the small font is the bitmap font.
void drawSmallText(DrawTargetHolder target, std::string_view utf8, int x, int y);
// Centred on x in the equipment editor's font, on the current drawing context.
void drawTextCentred(std::string_view utf8, int x, int y);
// Moves a rectangle within the context (the mini-map's scrolling).
void scrollCopy(DrawTargetHolder target, int sx, int sy, int x, int y, int width, int height);
// Copies a rectangle of another context into the one the variable holds.
void copyToTarget(DrawTargetHolder target, int x, int y, int width, int height, const platform::DrawContext& source,
                  int sx, int sy);
