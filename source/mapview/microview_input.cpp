// Hover texts and the scroll repeat loop of the mini-maps.
#include "mapview/microview_input.h"

#include "mapview/hover_status.h"
#include "graphics/main_window_messages.h"
#include "graphics/screen_buffers.h"
#include "model/hex_map.h"
#include "model/program_state.h"
#include "mapview/hex_description.h"
#include "platform/input_state.h"
#include "platform/main_window.h"
#include "platform/message_queue.h"
#include "platform/messages.h"
#include "platform/timers.h"
#include "platform/virtual_keys.h"
#include "graphics/game_cursors.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

// Milliseconds before the first step of a scroll run; StepClock shortens the wait from there.
constexpr int kFirstInterval = 200;

// Returns 0 for anything but the four directions, which runMicroviewScrollLoop takes as a sign
// that there is no key to watch.
int arrowKeyOf(int direction)
{
    switch (direction) {
    case kMicroNorth: return platform::VK_UP;
    case kMicroEast: return platform::VK_RIGHT;
    case kMicroSouth: return platform::VK_DOWN;
    case kMicroWest: return platform::VK_LEFT;
    default: return 0;
    }
}

// West also stands for every unlisted value, so callers must sort out kMicroNone first, as
// microviewHoverText does.
CursorId scrollCursorOf(int direction)
{
    switch (direction) {
    case kMicroNorth: return CursorId::north;
    case kMicroEast: return CursorId::east;
    case kMicroSouth: return CursorId::south;
    default: return CursorId::west;
    }
}

// Only looks: PM_NOREMOVE leaves the WM_USER message queued for whoever handles it after the loop
// has ended.
bool wakeWaiting()
{
    platform::Message m;
    return platform::peekMessage(m, platform::WindowHandle::none, platform::WM_USER, platform::WM_USER,
                                 platform::PM_NOREMOVE);
}

// The hit test at the mouse, relative to the record's screen origin.
int hitAtCursor(const Microview& view, int key)
{
    return microviewHitTest(view, key, cursorPos.x - view.screenX, cursorPos.y - view.screenY);
}

// Steps once the interval has passed, then shortens it: 200, 150, 100, 50, 50 ...
class StepClock {
public:
    // The clock starts at construction, so even the first step comes only after a full 200 ms.
    StepClock() : last_(platform::tickCount64()) {}
    bool due() const { return platform::tickCount64() - last_ >= static_cast<std::uint64_t>(interval_); }
    void wait() const
    {
        const std::uint64_t passed = platform::tickCount64() - last_;
        // Sleeps at most 10 ms at a time so the loops keep checking keys and messages: 195 ms into
        // a 200 ms interval it sleeps 5. The check above keeps the unsigned subtraction from
        // wrapping.
        if (passed < static_cast<std::uint64_t>(interval_))
            platform::sleepMs(static_cast<std::uint32_t>(std::min<std::uint64_t>(10, interval_ - passed)));
    }
    void stepped()
    {
        last_ = platform::tickCount64();
        // 100 still drops to 50, but 50 stays, so the interval never reaches zero.
        if (interval_ >= 100)
            interval_ -= 50;
    }

private:
    std::uint64_t last_;
    int interval_ = kFirstInterval;
};

// Steps while the arrow key is held. The direction only picks the key to watch; each step goes
// where the hit test for that key points at that moment.
void runKeyLoop(Microview& view, int direction, const MicroviewStep& step)
{
    const int key = arrowKeyOf(direction);
    StepClock clock;
    while (platform::isKeyDown(platform::asyncKeyState(key))) {
        platform::Message m;
        if (platform::peekMessage(m, platform::WindowHandle::none, 0, 0, platform::PM_NOREMOVE)) {
            // Anything but a keyboard message ends the loop and stays queued for the normal
            // message handling.
            if (m.message < platform::WM_KEYFIRST || m.message > platform::WM_KEYFIRST + 9)
                break;
            // Keyboard messages are discarded undispatched, one per pass, since the key state
            // itself is polled.
            platform::peekMessage(m, platform::WindowHandle::none, m.message, m.message, platform::PM_REMOVE);
        }
        if (platform::activeWindow() == platform::WindowHandle::none || hitAtCursor(view, key) == kMicroNone)
            break;
        if (!clock.due()) {
            clock.wait();
            continue;
        }
        const int d = hitAtCursor(view, key);
        if (d == kMicroNone)
            break;
        step(d);
        clock.stepped();
    }
}

// Steps while the mouse rests on a scroll band. Messages go first: a step is considered only on a
// pass that finds the queue empty, so the window keeps working during the scroll.
void runMouseLoop(Microview& view, const MicroviewStep& step, bool stopUnderModal)
{
    StepClock clock;
    while (!wakeWaiting()) {
        platform::Message m;
        if (platform::peekMessage(m, platform::WindowHandle::none, 0, 0, platform::PM_NOREMOVE)) {
            platform::peekMessage(m, platform::WindowHandle::none, m.message, m.message, platform::PM_REMOVE);
            if (m.message == platform::WM_MOUSEMOVE) {
                // Mouse moves are not dispatched here, so the loop must update cursorPos itself or
                // the hit test would go on using the old place.
                const platform::WindowPoint p = platform::screenToClient(mainWindow, platform::cursorPos());
                cursorPos = LayoutPoint{p.x, p.y};
                if (hitAtCursor(view, 0) == kMicroNone)
                    break;
                continue;
            }
            platform::translateMessage(m);
            platform::dispatchMessage(m);
            continue;
        }
        if (platform::activeWindow() == platform::WindowHandle::none || (stopUnderModal && modalPanelOpen()))
            break;
        const int d = hitAtCursor(view, 0);
        // A step or a dispatched message may have changed the view, so the band can be gone
        // without any mouse move; the cursor shape is then set anew.
        if (d == kMicroNone) {
            setGameCursor();
            break;
        }
        if (!clock.due()) {
            clock.wait();
            continue;
        }
        step(d);
        clock.stepped();
    }
}

// What the loop leaves in the queue was meant for the bands, not for whatever lies under the mouse now.
void dropQueuedInput()
{
    platform::Message m;
    for (const auto& [first, last] : {std::pair{platform::WM_KEYFIRST, platform::WM_KEYLAST},
                                      std::pair{platform::WM_MOUSEFIRST, platform::WM_MOUSELAST}})
        while (platform::peekMessage(m, mainWindow, first, last, platform::PM_REMOVE)) {
        }
}

}  // namespace

// Returns false with all outputs untouched when the mini-map is hidden or the cursor is outside
// its frame. Over the image it describes the hex, over the border the scroll direction.
bool microviewHoverText(const Microview& view, LayoutPoint cursor, std::string& status, std::string& detail,
                        const platform::Cursor*& shape)
{
    if (microviewHidden(view) || !microviewFrameHolds(view, cursor))
        return false;
    if (microviewImageHolds(view, cursor)) {
        const MapHex hex = microviewHexAtPoint(view, cursor);
        char location[64];
        std::snprintf(location, sizeof location, "%s %d,%d, ", "Location", hex.column, hex.row);
        // Only the short coordinate prefix, such as "Location 12,7, ", goes through the fixed
        // buffer; the description is appended as a string and can be any length.
        detail = std::string(location).append(hexDescription(hex.column, hex.row)).append(".");
        status = "Click to center on this location.";
        shape = gameCursor(CursorId::finger);
        return true;
    }
    detail.clear();
    const int direction = microviewHitTest(view, 0, cursor.x - view.screenX, cursor.y - view.screenY);
    switch (direction) {
    case kMicroNorth: status = "Scroll microview north."; break;
    case kMicroEast: status = "Scroll microview east."; break;
    case kMicroSouth: status = "Scroll microview south."; break;
    case kMicroWest: status = "Scroll microview west."; break;
    // Returns early, leaving shape as the caller set it.
    default: status = "The microview can not scroll in this direction."; return true;
    }
    shape = gameCursor(scrollCursorOf(direction));
    return true;
}

// Blocks until the scrolling ends. kMicroNone selects the mouse loop, a direction the key loop for
// its arrow key; any other value runs neither but still drops queued input.
void runMicroviewScrollLoop(Microview& view, int direction, const MicroviewStep& step, bool stopUnderModal)
{
    // With a wake message already waiting nothing runs, and queued input is kept.
    if (wakeWaiting())
        return;
    if (direction == kMicroNone)
        runMouseLoop(view, step, stopUnderModal);
    else if (arrowKeyOf(direction) != 0)
        runKeyLoop(view, direction, step);
    dropQueuedInput();
}

// Passes false, so an open modal panel does not by itself end the mouse loop. An empty redraw is
// allowed: the view then scrolls without the extra call.
void microviewScrollLoop(Microview& view, int direction, const std::function<void()>& redraw)
{
    runMicroviewScrollLoop(
        view, direction,
        [&view, &redraw](int d) {
            scrollMicroviewStep(view, d);
            if (redraw)
                redraw();
        },
        false);
}
