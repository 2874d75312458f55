// Menus shown by windows: the menu bar of a window and popup menus answered synchronously.
#pragma once

#include "platform/menu_model.h"
#include "platform/window_types.h"

#include <functional>
#include <memory>

namespace platform {

// Shows the menu as the window's menu bar (none: removes it). Choosing an item posts
// WM_COMMAND with the item's id in the low word of wParam. The bar follows later changes of the
// model by itself; drawMenuBar brings it up to date at once.
bool setWindowMenu(WindowHandle window, std::shared_ptr<Menu> menu);
std::shared_ptr<Menu> windowMenu(WindowHandle window);
void drawMenuBar(WindowHandle window);

// Shows a popup menu at a screen position and waits for the choice: the chosen item's id, or 0
// when the menu was dismissed. No WM_COMMAND is posted.
int trackPopupMenu(const Menu& menu, WindowHandle owner, WindowPoint screen);
// True while a popup menu is open.
bool popupMenuOpen();

// Test support: while set, trackPopupMenu asks this instead of showing a menu. Without it a
// display-less run dismisses every popup (0).
using PopupMenuScript = std::function<int(const Menu& menu, WindowPoint screen)>;
void setPopupMenuScript(PopupMenuScript script);

}  // namespace platform
