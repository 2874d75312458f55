// The status line of the map-side panels.
#include "panels/status_line.h"

#include "fonts/font_table.h"
#include "graphics/presentation.h"
#include "graphics/screen_buffers.h"
#include "graphics/screen_layout.h"
#include "graphics/screen_text.h"
#include "model/stand_in_calls.h"
#include "platform/draw_context.h"

#include <algorithm>

// Constant-initialized, so it holds its value before any other global is set up.
constinit DrawContext** statusLineDrawDc = initialDrawDc();

namespace {

std::array<std::string, 2> texts;
// The texts the strip shows; a repeat of them draws nothing.
std::array<std::string, 2> shownTexts;
bool stripShown = false;

constexpr platform::ColorRef kStripColour = platform::rgb(24, 24, 24);
constexpr int kLineGap = 2;

// Both lines on a dark strip, line 2 above line 1, drawn through `dc`.
void drawLines(DrawContext* dc, const LayoutRect& strip, int lineHeight)
{
    if (dc == nullptr || strip.width <= 0 || strip.height <= 0)
        return;
    DrawContext* const saved = *currentDrawDc;
    *currentDrawDc = dc;
    dc->fillRect(platform::Rect::fromSize(strip.x, strip.y, strip.width, strip.height), kStripColour);
    renderText(0, texts[1], strip.x + 4, strip.y + kLineGap, StatusBarFont, 0);
    renderText(0, texts[0], strip.x + 4, strip.y + kLineGap * 2 + lineHeight, StatusBarFont, 0);
    *currentDrawDc = saved;
}

// The strip's last pixel still has its colour in a buffer (a redraw of the map or the screen
// paints over the strip).
bool stripCornerKept(DrawContext* dc, const LayoutRect& strip)
{
    const platform::Surface* surface = dc != nullptr ? dc->target() : nullptr;
    const int x = strip.x + strip.width - 1;
    const int y = strip.y + strip.height - 1;
    if (surface == nullptr || x < 0 || y < 0 || x >= surface->width() || y >= surface->height())
        return false;
    return surface->pixelAt(x, y) == platform::pixelForFormat(kStripColour, surface->format());
}

// Incomplete: the status-line panel arrives with the map-side panels. Until then both lines are
// drawn in a strip at the bottom of the map view (with the classic panels, in their status line):
// into the buffer that keeps it (the map back buffer or the drawing buffer) and straight into the
// composed screen, so a hover costs the strip and not a whole composition.
void drawStatusStrip()
{
    if (screenReady == 0 || !screenBuffersExist() || screenLayout.screenLayoutReady == 0)
        return;
    const bool classic = screenLayout.frameworkPanelsOn == 0;
    if (!classic && !isMapState())
        return;
    const int lineHeight = std::clamp(measureText("Ag", StatusBarFont, 0).height, 8, 40);
    const int stripHeight = 2 * lineHeight + 3 * kLineGap;
    DrawContext* const keeper = classic ? drawingBufferDc() : mapBackBufferDc;
    const LayoutRect kept = classic ? statusLineRect
                                    : LayoutRect{mapBufferRect.x, mapBufferRect.y + mapBufferRect.height - stripHeight,
                                                 mapBufferRect.width, stripHeight};
    const LayoutRect onScreen = classic ? statusLineRect
                                        : LayoutRect{mapAreaRect.x, mapAreaRect.y + mapAreaRect.height - stripHeight,
                                                     mapAreaRect.width, stripHeight};
    if (stripShown && texts == shownTexts && stripCornerKept(keeper, kept) && stripCornerKept(screenBufferDc, onScreen))
        return;
    drawLines(keeper, kept, lineHeight);
    drawLines(screenBufferDc, onScreen, lineHeight);
    copyScreenRectToWindow(onScreen.x, onScreen.y, onScreen.width, onScreen.height);
    shownTexts = texts;
    stripShown = true;
}

// The strip is drawn again at the next status update (the screen was rebuilt meanwhile).
void forgetShownStrip()
{
    stripShown = false;
}

}  // namespace

PanelButtonDrawing& panelButtonDrawing()
{
    static PanelButtonDrawing drawing;
    return drawing;
}

void setStatusLines(std::string_view first, std::string_view second)
{
    noteStandInCall("setStatusLines");
    texts = {std::string(first), std::string(second)};
    drawStatusStrip();
}

void storeStatusTexts(std::string_view first, std::string_view second)
{
    texts = {std::string(first), std::string(second)};
    forgetShownStrip();
}

const std::array<std::string, 2>& statusLineTexts()
{
    return texts;
}
