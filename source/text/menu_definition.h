// Menus as plain data: the tree of popups, items and separators that a menu bar is built from.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

// One entry of a menu bar or popup. Captions are UTF-8 with "&" before the access-key letter.
struct MenuEntry {
    enum class Kind { command, separator, popup };
    Kind kind = Kind::command;
    int id = 0;                       // command id (command items)
    std::string text;                 // caption (command items and popups)
    std::vector<MenuEntry> children;  // entries of a popup
};

// A whole menu bar under its name ("GAME_MENU" ...).
struct MenuDefinition {
    std::string name;
    std::vector<MenuEntry> entries;
};

// The flag value of a separator in the menu files; every other flag value in a file is ignored.
inline constexpr int kMenuSeparatorFlag = 2048;
// Popups nested deeper than this are dropped when a menu is read from a file. The program's own
// menus go three levels deep (bar, popup, submenu, submenu); eight leaves room for translators.
inline constexpr int kMenuDepthLimit = 8;

// The seven menus of the main window, in the order the text file lists them.
inline constexpr std::array<std::string_view, 7> kMenuNames = {
    "EDITOR_MENU", "ENTRY_MENU", "GAME_MENU", "LOADGAME_MENU", "OOB_MENU", "DEPLOYMENT_MENU", "VCR_MENU",
};

// The menu name as listed in kMenuNames when `name` is one of them (ignoring case), else "".
std::string_view canonicalMenuName(std::string_view name);

// The program's own menu of that name (ignoring case). False for a name that is not one of the
// seven; `menu` is then left as it was.
bool builtInMenu(std::string_view name, MenuDefinition& menu);

// Depth of the deepest popup (0 for a bar without popups).
int menuDepth(const std::vector<MenuEntry>& entries);
