// NewGameText.xml: every text and menu in force, written as the template of a translation.
#pragma once

#include "text/menu_definition.h"

#include <functional>
#include <string>
#include <string_view>

inline constexpr std::string_view kNewGameTextFileName = "NewGameText.xml";

// Gives the menu of each of the seven names as the program would show it without a text file.
using MenuSource = std::function<MenuDefinition(std::string_view name)>;

// The whole file: the texts of slots 0.. up to the first empty key, then the seven menus, in the
// layout that readGameTextXml reads back unchanged (LF line ends, no byte-order mark).
std::string newGameTextXml(const MenuSource& menus);

// The lines of one menu at `depth` (0 for the bar), appended to `out`.
void writeMenuXml(std::string& out, std::string_view name, const std::vector<MenuEntry>& entries, int depth);

// The text escaped for an attribute value: the five XML special characters become entities;
// control characters that XML cannot carry are dropped; CR, LF and tab stay as they are.
std::string escapedLanguageText(std::string_view text);

// Writes newGameTextXml to `path`; the old file is replaced only once the new one is complete.
bool writeNewGameTextXml(const std::string& path, const MenuSource& menus);
