// Small value types shared by the window, message and input services of the platform layer.
#pragma once

#include <cstdint>
#include <functional>

namespace platform {

// A window of the layer. A number rather than a pointer, so that a message queued for a window
// that is destroyed meanwhile is simply dropped instead of reaching freed memory.
enum class WindowHandle : std::uint32_t { none = 0 };

// A point in pixels, in client or screen coordinates as each function says.
struct WindowPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const WindowPoint&, const WindowPoint&) = default;
};

struct WindowSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const WindowSize&, const WindowSize&) = default;
};

// Left, top, right, bottom; right and bottom are exclusive.
struct WindowRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool empty() const { return right <= left || bottom <= top; }
    friend bool operator==(const WindowRect&, const WindowRect&) = default;
};

// The window procedure: every message dispatched or sent to a window ends here.
using WindowProc = std::function<std::intptr_t(WindowHandle window, std::uint32_t message,
                                               std::uintptr_t wParam, std::intptr_t lParam)>;

}  // namespace platform
