// A borderless, always-on-top popup that never takes the activation and shows a per-pixel alpha
// picture at screen coordinates (the tooltip balloon) blended over the window beneath, and the
// smooth drawing such a balloon needs.
#pragma once

#include "platform/color.h"
#include "platform/fonts.h"
#include "platform/surface.h"
#include "platform/window_types.h"

#include <functional>
#include <string_view>

namespace platform {

enum class PopupHandle : int { none = 0 };

PopupHandle createPopupWindow();
bool destroyPopupWindow(PopupHandle popup);
// Screen geometry; an empty rectangle becomes 1 x 1.
bool setPopupGeometry(PopupHandle popup, const WindowRect& screenRect);
// A copy of the picture is shown (premultiplied ARGB; transparent pixels show the program's window
// beneath as it was when the popup was shown, moved or given its picture).
bool setPopupImage(PopupHandle popup, const Surface& image);
bool showPopupWindow(PopupHandle popup, bool show);
// Mouse moves over the popup, in its own coordinates.
bool setPopupMouseMove(PopupHandle popup, std::function<void(int x, int y)> onMove);

// What the popup shows, for tests and the offscreen platform.
struct PopupState {
    bool exists = false;
    bool visible = false;
    WindowRect geometry;
    int imageWidth = 0;
    int imageHeight = 0;
};
PopupState popupState(PopupHandle popup);
// A pixel of the popup's picture (premultiplied ARGB), 0 outside it.
Pixel popupPixel(PopupHandle popup, int x, int y);
// A pixel as the popup shows it: the picture blended over the window beneath (0xAARRGGBB).
Pixel popupShownPixel(PopupHandle popup, int x, int y);
// Delivers a mouse move to the popup as the toolkit would (tests).
void sendPopupMouseMove(PopupHandle popup, int x, int y);

// Anti-aliased fill and 1-pixel outline, in one non-premultiplied 0xAARRGGBB colour, of a rounded
// rectangle (corner diameter) with an optional tail: from 8 px right of the bottom edge's middle
// down `tailLength` to the middle and back up 8 px left of it.
void fillBalloon(Surface& target, int x, int y, int width, int height, int cornerDiameter, int tailLength,
                 std::uint32_t argb);
// Anti-aliased text wrapped in the box, left-aligned, in a 0xAARRGGBB colour.
void drawWrappedText(Surface& target, const Font& font, std::string_view utf8, int x, int y, int width,
                     int height, std::uint32_t argb);
// Width and height of the text wrapped at the layout width.
void measureWrappedText(const Font& font, std::string_view utf8, int layoutWidth, double& width, double& height);

// A short tick for a refused key (or nothing on a silent system); counted for tests.
void beep(int frequency, int durationMs);
int beepCount();

}  // namespace platform
