// The display services the shell calls: the hover status, the menu check marks and the modal-panel
// test are built. Incomplete: the backdrop, the palette release, the counter colour schemes and the
// wheel zoom arrive with their own work; until then the backdrop is a plain colour with the
// program's title and the others do little or nothing.
#include "graphics/display_services.h"

#include "graphics/hover_status.h"
#include "graphics/main_window_messages.h"
#include "graphics/menu_checks.h"
#include "graphics/screen_buffers.h"
#include "model/stand_in_calls.h"
#include "platform/cursors.h"
#include "platform/draw_context.h"
#include "platform/message_queue.h"
#include "platform/messages.h"
#include "platform/surface.h"
#include "platform/window_menus.h"
#include "text/game_text.h"
#include "ui/dialog_services.h"
#include "ui/game_cursors.h"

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

void updateMenuChecks(bool refreshControlPanel)
{
    updateMenuChecks(platform::windowMenu(mainWindow).get(), refreshControlPanel, 0);
}

namespace {

// The sizing cursor the frame asks for by hit-test code; the arrow for the client area.
const platform::Cursor* frameCursor(std::uint32_t hitTest)
{
    struct FrameCursor {
        std::uint32_t hitTest;
        CursorId id;
        platform::SystemCursor system;  // while the game's cursors are not loaded
    };
    constexpr FrameCursor kFrameCursors[] = {
        {platform::HTCLIENT, CursorId::arrow, platform::SystemCursor::arrow},
        {platform::HTLEFT, CursorId::sizeWestEast, platform::SystemCursor::sizeWestEast},
        {platform::HTTOP, CursorId::sizeNorthSouth, platform::SystemCursor::sizeNorthSouth},
        {platform::HTTOPLEFT, CursorId::sizeNorthWestSouthEast, platform::SystemCursor::sizeNorthWestSouthEast},
        {platform::HTTOPRIGHT, CursorId::sizeNorthEastSouthWest, platform::SystemCursor::sizeNorthEastSouthWest},
    };
    for (const FrameCursor& f : kFrameCursors)
        if (f.hitTest == hitTest) {
            const platform::Cursor* cursor = gameCursor(f.id);
            return cursor != nullptr ? cursor : platform::systemCursor(f.system);
        }
    return nullptr;
}

}  // namespace

void updateHoverStatus(std::uint32_t cursorOverride, bool storeFirst)
{
    refreshHoverStatus(frameCursor(cursorOverride), storeFirst);
}

bool modalPanelOpen()
{
    return popupBoxOpen != 0 || topDialogIsModal();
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
