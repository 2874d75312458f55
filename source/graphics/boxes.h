// Boxes, plates, button faces and scroll-bar pieces drawn from the skin pictures, and the plain
// fills of the screen. Every routine draws into the context currentDrawDc designates unless one
// is passed.
#pragma once

#include "graphics/uber_bitmap.h"
#include "platform/draw_context.h"

inline constexpr platform::ColorRef kMaximumContrastFill = platform::rgb(24, 24, 24);

enum class FrameStyle { A, B };  // the two frames of the frame picture, at y 0 and y 55

// The frame of a box; nothing while the frame picture is empty.
void drawBoxFrame(platform::DrawContext& dc, int x, int y, int width, int height, FrameStyle style);
// The inside of a box (4 pixels in) from a plaque in screen coordinates, so neighbouring boxes
// continue one texture; a solid dark fill at maximum text contrast.
void drawBoxBackground(platform::DrawContext& dc, int x, int y, int width, int height, const UberBitmap& plaque);
// A background and a frame around it; at maximum contrast the frame first, then the solid fill.
void drawFramedBackground(platform::DrawContext& dc, int x, int y, int width, int height, const UberBitmap& plaque,
                          FrameStyle style);
// Kind 1: outer plaque and frame A; 2: inner plaque and frame B; 4 to 7: a large box; any other:
// frame A alone. Presented unless noPresent.
void drawBox(platform::DrawContext& dc, int x, int y, int width, int height, int kind, bool noPresent);
// Nine-slice plates of "textButtons" (variant 1 and 8 are the other two sets of pieces) and of
// "boxes" (blended with the outer background alpha).
void drawTextPlate(platform::DrawContext& dc, int variant, int x, int y, int width, int height);
void drawLargeBox(platform::DrawContext& dc, int x, int y, int width, int height);

// A 25 x 25 face of the state's button sheet (1 down, 2 hover, 3 down and hover, else normal);
// framed: on an inner-box background in a style B frame.
void drawSmallButton(int x, int y, int icon, int state, bool framed, bool noPresent);
void drawVerticalStretchButton(int x, int y, int width, int height, int icon);
void drawScrollTrack(int x, int y, int height);
void drawScrollThumb(int x, int y, int length);

// A tab of "tabs" in 14-pixel tiles between 8-pixel caps (a lower band first when taller than
// 22), with its label in the tab font centred near the bottom; not presented.
void drawHorizontalTab(int x, int y, int width, int height, bool selected, const char* label, int colourStyle);

// A tab of "boxes" standing upright, its label running upwards in the tab font; not presented.
void drawVerticalTab(int x, int y, int height, int textHeight, bool selected, const char* label);
// The wide button faces of the map input, drawn and shown at once: 55 x 20 from "widebuttons",
// 160 x 34 from "widetextbuttons" or "doublewidetextbuttons"; cell 1 or 2 (the sheet's second or
// third face).
enum class WideFace { button, textButton, doubleTextButton };
void drawWideButtonFace(WideFace face, int cell, int x, int y);

// FillRect of (x, y) to (x + width - 1, y + height - 1), its right and bottom edges left out.
void fillRectColour(platform::DrawContext& dc, int x, int y, int width, int height, platform::ColorRef colour,
                    bool noPresent);
// The whole width x height rectangle in an opaque 0xRRGGBB colour (chart cells, swatches).
void fillRectGdiPlus(platform::DrawContext& dc, unsigned rrggbb, int x, int y, int width, int height);
// A 20 x 20 colour swatch, 0xRRGGBB.
void fillSwatch(platform::DrawContext& dc, unsigned rrggbb, int x, int y);
// Puts the inner-box background back over a rectangle.
void clearRect(int x, int y, int width, int height, bool noPresent);
// A 2-pixel line in the marking red.
void drawRedLine(int x1, int y1, int x2, int y2);
