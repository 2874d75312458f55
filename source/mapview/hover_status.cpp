// The hover update and the animation switch.
#include "mapview/hover_status.h"

#include "options/player_options.h"
#include "options/player_options.h"
#include "model/program_state.h"
#include "engine/move_preview.h"
#include "mapview/classic_microview.h"
#include "mapview/edge_scroll.h"
#include "graphics/map_geometry.h"
#include "mapview/map_redraws.h"
#include "graphics/screen_buffers.h"
#include "engine/editor_stack_check.h"
#include "base/text_conversion.h"
#include "mapview/map_view_hooks.h"
#include "graphics/shell_hooks.h"
#include "platform/cursors.h"
#include "platform/input_state.h"
#include "platform/main_window.h"
#include "platform/messages.h"
#include "platform/virtual_keys.h"
#include "text/game_text.h"
#include "graphics/game_cursors.h"

#include <cstddef>

// Keeps the cursor shape and the two status texts in step with what lies under the mouse. A
// refresh stops early while no window is active or a modal dialog is open; otherwise it takes the
// cursor and texts from the override or the hover describer, lets the map scroll, and hands the
// texts on. The frame's hit-test codes reach the same path after being turned into a cursor. The
// current cursor and the last first text are remembered between calls, so unchanged ones cause no
// extra work.
std::string lastStatusText;

namespace {

// The status texts are kept to the size the panels were made for.
constexpr std::size_t kStatusTextLimit = 131;

void makeCurrent(const platform::Cursor* cursor)
{
    // Recorded together with the change, because the callers compare against currentCursor to skip
    // setting the same shape again.
    currentCursor = cursor;
    setGameCursor(cursor);
}

}  // namespace

void refreshHoverStatus(const platform::Cursor* cursorOverride, bool storeFirst)
{
    // With no active window only the arrow is put back; the status texts and lastStatusText stay
    // as they were.
    if (platform::activeWindow() == platform::WindowHandle::none) {
        const platform::Cursor* arrow = gameCursor(CursorId::arrow);
        if (arrow != nullptr && currentCursor != arrow)
            makeCurrent(arrow);
        return;
    }
    if (shell_hook::modalDialogOpen())
        return;
    if (storeFirst && screenLayout.screenLayoutReady != 0)
        shell_hook::storeStatusTexts(NO_HELP, NO_HELP);
    std::string first = NO_HELP;
    std::string second = NO_HELP;
    const platform::Cursor* cursor = nullptr;
    // An override skips the describer, so both texts stay NO_HELP and replace what the status
    // lines showed.
    if (cursorOverride != nullptr) {
        clearPlannedPath();
        cursor = cursorOverride;
    } else {
        cursor = map_view_hook::describeHover(first, second);
    }
    // A describer that names no cursor leaves the one shown.
    if (cursor != nullptr && cursor != currentCursor)
        makeCurrent(cursor);
    if (isMapState() && cursorOverride == nullptr) {
        // Scrolling at an edge comes before the classic mini-map hover, which runs only without
        // the framework panels.
        if (edgeScrollDirection(0) != kNoScrollDirection)
            scrollMapWhileHeld(8);
        else if (screenLayout.frameworkPanelsOn == 0)
            classicMicroviewHover(cursorPos);
    }
    // Cut before the comparison below: lastStatusText holds a cut text, so an uncut long one would
    // look changed on every call.
    first = cutUtf8(first, kStatusTextLimit);
    second = cutUtf8(second, kStatusTextLimit);
    // Only a change of the first text triggers the stack repair; a change of the second alone is
    // just displayed.
    if (first != lastStatusText) {
        repairHexStacksUnlessUnchanged();
        lastStatusText = first;
    }
    if (screenLayout.screenLayoutReady != 0)
        shell_hook::setStatusLines(first, second);
}

bool skipAnimations()
{
    // Shift counts while it is held down, but for Caps Lock the low bit is the toggle state, so
    // the lock counts after the key is released.
    return platform::isMinimized(mainWindow) || noDelayOption ||
           platform::isKeyDown(platform::asyncKeyState(platform::VK_SHIFT)) ||
           (platform::keyState(platform::VK_CAPITAL) & 1) != 0;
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
    // A code outside the table, 0 included, gives null, which refreshHoverStatus takes as no
    // override.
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
    return popupBoxOpen != 0 || shell_hook::modalDialogOpen();
}
