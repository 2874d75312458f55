// Menus of the main window: built from their definitions and set by name, and the language switch.
#pragma once

#include "platform/menu_model.h"
#include "platform/window_types.h"
#include "text/language_switch.h"
#include "text/menu_definition.h"

#include <functional>
#include <memory>
#include <string_view>

// The platform menu bar of a definition.
std::shared_ptr<platform::Menu> makePlatformMenu(const MenuDefinition& definition);

// The menu of that name as the window shows it (GameText.xml, else the language bundle, else the
// program's own); nullptr only for a name that is none of the seven menus.
std::shared_ptr<platform::Menu> buildMenuByName(std::string_view name);

// Sets the named menu as the window's menu bar (the old one is dropped), lets the installed hook
// set its checks and redraws the bar. False for an unknown name or a window that does not exist;
// the window keeps its menu then.
bool loadMenuByName(platform::WindowHandle window, std::string_view name);

// Called with each menu that loadMenuByName has set, before the bar is redrawn: the map display
// installs the update of check marks and greyed items here.
using MenuInstalledHook = std::function<void(platform::WindowHandle window, platform::Menu& menu)>;
void setMenuInstalledHook(MenuInstalledHook hook);

// The menu the language switch puts on the window in a program state: the map editor has
// "EDITOR_MENU", the entry screen "ENTRY_MENU", every other state "GAME_MENU".
std::string_view languageSwitchMenuName(int programState);

// The language switch: texts from the bundle and text file of the scenario (empty name: the
// general language), then, when the window exists, the menu of the current program state.
void setLanguage(std::string_view scenarioName, platform::WindowHandle window);

// Every scenario or saved game read (and every new scenario) switches the language to the
// scenario's own texts: its folder's "<title>.dll" bundle and "<title>GameText.xml", else the
// general ones; nothing of the previous scenario's language stays.
void installScenarioLanguageSwitch(platform::WindowHandle window);

// The language choice: offers English and the text files found in `folder` through `ask`
// (which returns the 1-based number of the choice, or 0 when the user declined), installs the
// choice and switches to it. Nothing is asked when no other language is found.
using LanguageAsker = std::function<int(const std::vector<LanguageChoice>& choices)>;
void chooseLanguage(const std::string& folder, platform::WindowHandle window, const LanguageAsker& ask);
