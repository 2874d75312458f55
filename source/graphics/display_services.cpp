// Incomplete: the picture sets, the map drawing, the hover status and the menu check marks arrive
// with the map display; until then the backdrop is a plain colour with the program's title and
// the other services do nothing.
#include "graphics/display_services.h"

#include "graphics/main_window_messages.h"
#include "graphics/screen_buffers.h"
#include "model/stand_in_calls.h"
#include "platform/draw_context.h"
#include "platform/message_queue.h"
#include "platform/surface.h"
#include "text/game_text.h"

namespace {

constexpr platform::ColorRef kBackdropColour = platform::rgb(40, 44, 36);
constexpr platform::ColorRef kTitleColour = platform::rgb(214, 200, 150);

}  // namespace

void redrawBackdrop(bool)
{
    noteStandInCall("redrawBackdrop");
    if (DrawContext* dc = drawTargetDc) {
        platform::Surface* target = dc->target();
        if (target != nullptr) {
            dc->fillRect(platform::Rect::fromSize(0, 0, target->width(), target->height()), kBackdropColour);
            dc->setBackgroundMode(platform::BackgroundMode::Transparent);
            dc->setTextColor(kTitleColour);
            dc->drawTextInBox(TITLE_STRING,
                              platform::Rect::fromSize(0, 0, screenSize.width, screenSize.height / 2),
                              platform::TextCenter | platform::TextVCenter | platform::TextSingleLine);
        }
    }
    screenReady = 1;
}

void releaseBitmapPalette() { noteStandInCall("releaseBitmapPalette"); }
void restoreCounterColourSchemes() { noteStandInCall("restoreCounterColourSchemes"); }
void updateMenuChecks(bool) { noteStandInCall("updateMenuChecks"); }
void updateHoverStatus(std::uint32_t, bool) { noteStandInCall("updateHoverStatus"); }

bool modalPanelOpen()
{
    return standInAnswer("modalPanelOpen", 0) != 0;
}

void postWheelZoom(int delta)
{
    // Incomplete: one request per call, without the notch accumulation of the input helpers.
    noteStandInCall("postWheelZoom");
    if (delta > 0)
        platform::postMessage(mainWindow, kMsgZoomIn);
    else if (delta < 0)
        platform::postMessage(mainWindow, kMsgZoomOut);
}

void cycleUnitVisibility(bool) { noteStandInCall("cycleUnitVisibility"); }
