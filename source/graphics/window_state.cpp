// The main window's input state the shell keeps and the layers below it read.
#include "graphics/window_state.h"

#include "graphics/screen_buffers.h"
#include "platform/input_state.h"
#include "platform/main_window.h"
#include "platform/message_queue.h"
#include "platform/messages.h"

#include <limits>

int lastClickButton = 0;
bool nestedLoopActive = false;
LayoutPoint cursorPos{9999, 0};
std::uint8_t popupBoxOpen = 0;

int discardQueuedInput(platform::WindowHandle window, int limit)
{
    int dropped = 0;
    platform::Message message;
    while (dropped < limit &&
           (platform::peekMessage(message, window, platform::WM_KEYFIRST, platform::WM_KEYLAST, platform::PM_REMOVE) ||
            platform::peekMessage(message, window, platform::WM_MOUSEFIRST, platform::WM_MOUSELAST,
                                  platform::PM_REMOVE)))
        ++dropped;
    return dropped;
}

void flushUserMessages()
{
    platform::Message wake;
    while (platform::peekMessage(wake, mainWindow, platform::WM_USER, platform::WM_USER, platform::PM_REMOVE)) {
    }
    discardQueuedInput(mainWindow, std::numeric_limits<int>::max());
    nestedLoopActive = true;
}

void warpCursor(int x, int y)
{
    const platform::WindowPoint screen = platform::clientToScreen(mainWindow, {x, y});
    platform::setCursorPos(screen);
    // The client position goes in lParam, where every mouse message carries it; wParam keeps the
    // low bytes of the screen position as the receivers of old expected.
    const auto wParam = static_cast<std::uintptr_t>((screen.y & 0xFF) * 256 + (screen.x & 0xFF));
    platform::postMessage(mainWindow, platform::WM_MOUSEMOVE, wParam, platform::makeLParam(x, y));
}
