// The program's top-level window: creation, size and state, painting, destruction, screen metrics.
#pragma once

#include "platform/window_types.h"

#include <cstdint>
#include <string>

namespace platform {

struct MainWindowOptions {
    std::string title;          // UTF-8
    std::string iconPath;       // a PNG or ICO file; empty for none
    WindowSize clientSize{1152, 864};
    WindowProc proc;            // empty: defWindowProc handles everything
};

// Creates the window hidden, with a black client area, and sends it WM_CREATE. The client area
// takes the keyboard. Returns none when the toolkit cannot make a window.
WindowHandle createMainWindow(const MainWindowOptions& options);

// Sends WM_DESTROY, stops the window's timers and closes it. Messages still queued for it are
// dropped when they come up. False for an unknown window.
bool destroyWindow(WindowHandle window);
bool isWindow(WindowHandle window);

enum class ShowMode { hide, normal, maximized, minimized, restore };
bool showWindow(WindowHandle window, ShowMode mode);
bool isMinimized(WindowHandle window);
bool isMaximized(WindowHandle window);
bool isVisible(WindowHandle window);
// Full screen: the window covers its screen without frame or menu bar.
bool setFullScreen(WindowHandle window, bool on);
bool isFullScreen(WindowHandle window);
// The window that has the keyboard, or none.
WindowHandle activeWindow();
// Asks for the window to become the active one (as SetActiveWindow); where no window manager runs, the
// window takes the input focus itself. False for an unknown window.
bool setActiveWindow(WindowHandle window);

bool setWindowTitle(WindowHandle window, const std::string& utf8Title);
std::string windowTitle(WindowHandle window);
bool setWindowIcon(WindowHandle window, const std::string& path);

WindowSize clientSize(WindowHandle window);
WindowRect clientRect(WindowHandle window);  // (0, 0, width, height)
bool setClientSize(WindowHandle window, WindowSize size);
// The outer rectangle of the window, frame included, in screen coordinates.
WindowRect windowRect(WindowHandle window);

// Painting. An invalid area yields WM_PAINT when the queue is otherwise empty. beginPaint returns
// the bounding rectangle of the invalid area and validates it.
void invalidateWindow(WindowHandle window);
void invalidateRect(WindowHandle window, const WindowRect& rect);
void validateWindow(WindowHandle window);
bool hasInvalidArea(WindowHandle window);
WindowRect beginPaint(WindowHandle window);
// Sends WM_PAINT at once when the window has an invalid area.
void updateWindow(WindowHandle window);

// The client area's pixels: 32-bit premultiplied ARGB (0xAARRGGBB in memory order of a uint32),
// top-down rows. Drawing code writes here and then calls showWindowPixels for the changed part.
struct WindowPixels {
    std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int strideBytes = 0;
};
WindowPixels windowPixels(WindowHandle window);
void showWindowPixels(WindowHandle window, const WindowRect& rect);
// The same, but on the screen before it returns, also while no message loop runs (a long game
// step that animates). Only the toolkit's painting runs; no game input is taken.
void showWindowPixelsNow(WindowHandle window, const WindowRect& rect);

struct SystemMetrics {
    int screenWidth = 0;          // the primary screen
    int screenHeight = 0;
    int virtualScreenWidth = 0;   // all screens together
    int virtualScreenHeight = 0;
    int frameWidth = 0;           // sizing border, each side
    int frameHeight = 0;
    int captionHeight = 0;
    int menuHeight = 0;
};
SystemMetrics systemMetrics();

// Changing the display mode is not offered: the window goes full screen instead. Always false.
bool changeDisplayMode(int width, int height);

}  // namespace platform
