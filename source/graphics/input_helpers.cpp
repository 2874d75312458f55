// Input helpers of the main window.
#include "graphics/input_helpers.h"

#include "graphics/map_geometry.h"
#include "graphics/screen_buffers.h"
#include "platform/input_state.h"
#include "platform/message_queue.h"
#include "platform/messages.h"

void warpCursor(int x, int y)
{
    const platform::WindowPoint screen = platform::clientToScreen(mainWindow, {x, y});
    platform::setCursorPos(screen);
    // The client position goes in lParam, where every mouse message carries it; wParam keeps the
    // low bytes of the screen position as the receivers of old expected.
    const auto wParam = static_cast<std::uintptr_t>((screen.y & 0xFF) * 256 + (screen.x & 0xFF));
    platform::postMessage(mainWindow, platform::WM_MOUSEMOVE, wParam, platform::makeLParam(x, y));
}

bool cursorInMapArea()
{
    const LayoutRect& a = mapAreaRect;
    return cursorPos.x >= a.x && cursorPos.x <= a.x + a.width - 1 && cursorPos.y >= a.y &&
           cursorPos.y <= a.y + a.height - 1;
}
