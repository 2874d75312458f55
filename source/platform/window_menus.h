// Menus shown by windows: the menu bar of a window and popup menus answered synchronously.
#pragma once

#include "platform/menu_model.h"
#include "platform/surface.h"
#include "platform/window_types.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

// Shows the menu as the window's menu bar (none: removes it). Choosing an item posts
// WM_COMMAND with the item's id in the low word of wParam. The bar follows later changes of the
// model by itself; drawMenuBar brings it up to date at once.
bool setWindowMenu(WindowHandle window, std::shared_ptr<Menu> menu);
std::shared_ptr<Menu> windowMenu(WindowHandle window);
void drawMenuBar(WindowHandle window);

// trackPopupMenu flags, with the values the menu calls used.
inline constexpr std::uint32_t popupCenterAlign = 0x0004;  // centred horizontally on the point

// Shows a popup menu at a screen position and waits for the choice: the chosen item's id, or 0
// when the menu was dismissed. No WM_COMMAND is posted. Items after a column break start a new
// column, divided from the one before by a line.
int trackPopupMenu(const Menu& menu, WindowHandle owner, WindowPoint screen, std::uint32_t flags = 0);

// Where each command item of the popup lies, relative to the popup's top left, as the popup
// would lay it out when shown.
struct MenuItemRect {
    int id = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};
std::vector<MenuItemRect> popupMenuItemRects(const Menu& menu);
// True while a popup menu is open.
bool popupMenuOpen();

// Test support: while set, trackPopupMenu asks this instead of showing a menu. Without it a
// display-less run dismisses every popup (0).
using PopupMenuScript = std::function<int(const Menu& menu, WindowPoint screen)>;
void setPopupMenuScript(PopupMenuScript script);

// Test support on a real display: once a popup is on the screen, this is told its top left
// corner, its items' places (relative to that corner) and its picture; the id it returns is
// chosen (0 dismisses the popup), except popupKeepTracking, which leaves the popup open to the
// input that arrives (a real click, on a real display).
struct PopupShown {
    WindowPoint origin;
    std::vector<MenuItemRect> items;
    Surface picture;
};
using PopupShownHook = std::function<int(const PopupShown& shown)>;
inline constexpr int popupKeepTracking = -1;
void setPopupShownHook(PopupShownHook hook);

}  // namespace platform
