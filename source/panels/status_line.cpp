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

constexpr platform::ColorRef kStripColour = platform::rgb(24, 24, 24);
constexpr int kLineGap = 2;

// Both lines on a dark strip: line 2 above line 1.
void drawLines(const LayoutRect& strip, int lineHeight)
{
    DrawContext* dc = *currentDrawDc;
    if (dc == nullptr || strip.width <= 0 || strip.height <= 0)
        return;
    dc->fillRect(platform::Rect::fromSize(strip.x, strip.y, strip.width, strip.height), kStripColour);
    renderText(0, texts[1], strip.x + 4, strip.y + kLineGap, StatusBarFont, 0);
    renderText(0, texts[0], strip.x + 4, strip.y + kLineGap * 2 + lineHeight, StatusBarFont, 0);
}

// Incomplete: the status-line panel arrives with the map-side panels. Until then both lines are
// drawn in a strip at the bottom of the map view (with the classic panels, in their status line).
void drawStatusStrip()
{
    if (screenReady == 0 || !screenBuffersExist() || screenLayout.screenLayoutReady == 0)
        return;
    const int lineHeight = std::clamp(measureText("Ag", StatusBarFont, 0).height, 8, 40);
    const int stripHeight = 2 * lineHeight + 3 * kLineGap;
    if (screenLayout.frameworkPanelsOn == 0) {
        drawLines(statusLineRect, lineHeight);
        presentRect(statusLineRect.x, statusLineRect.y, statusLineRect.width, statusLineRect.height, false);
        return;
    }
    if (!isMapState())
        return;
    {
        MapDrawPass pass;
        drawLines(LayoutRect{mapBufferRect.x, mapBufferRect.y + mapBufferRect.height - stripHeight, mapBufferRect.width,
                             stripHeight},
                  lineHeight);
    }
    presentRect(mapAreaRect.x, mapAreaRect.y + mapAreaRect.height - stripHeight, mapAreaRect.width, stripHeight,
                false);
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
}

const std::array<std::string, 2>& statusLineTexts()
{
    return texts;
}
