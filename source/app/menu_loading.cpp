// Menus of the main window: definitions turned into the platform menu model, set by name.
#include "app/menu_loading.h"

#include "files/load_settings.h"
#include "model/loaded_scenario.h"
#include "model/program_state.h"
#include "platform/main_window.h"
#include "platform/window_menus.h"

namespace {

// Builds platform menus from named definitions, puts them on a window and switches the program's
// language. A name is resolved to a definition, its entries are appended level by level, and the
// finished bar goes on the window. Both the language choice and the scenario switch end in
// setLanguage, which changes the texts before it loads the menu again. The hook kept here is
// shared by every load and is skipped while empty.
MenuInstalledHook installedHook;

// Calls itself for each popup, so submenus may nest to any depth; a popup is filled before it is
// attached to its parent.
void appendEntries(platform::Menu& menu, const std::vector<MenuEntry>& entries)
{
    for (const MenuEntry& entry : entries) {
        switch (entry.kind) {
        case MenuEntry::Kind::command: menu.appendItem(entry.id, entry.text); break;
        case MenuEntry::Kind::separator: menu.appendSeparator(); break;
        case MenuEntry::Kind::popup: {
            auto popup = platform::Menu::create();
            appendEntries(*popup, entry.children);
            menu.appendSubmenu(entry.text, popup);
            break;
        }
        }
    }
}

}  // namespace

std::shared_ptr<platform::Menu> makePlatformMenu(const MenuDefinition& definition)
{
    auto bar = platform::Menu::create();
    appendEntries(*bar, definition.entries);
    return bar;
}

std::shared_ptr<platform::Menu> buildMenuByName(std::string_view name)
{
    MenuDefinition definition;
    if (!resolveMenu(name, definition))
        return nullptr;
    return makePlatformMenu(definition);
}

bool loadMenuByName(platform::WindowHandle window, std::string_view name)
{
    if (!platform::isWindow(window))
        return false;
    // Built before the window is touched, so a name that can't be resolved leaves the present menu
    // in place.
    const std::shared_ptr<platform::Menu> menu = buildMenuByName(name);
    if (!menu)
        return false;
    platform::setWindowMenu(window, menu);
    // Runs before drawMenuBar so that the marks it sets show in that same redraw.
    if (installedHook)
        installedHook(window, *menu);
    platform::drawMenuBar(window);
    return true;
}

void setMenuInstalledHook(MenuInstalledHook hook)
{
    // Replaces any earlier hook. A menu already on the window isn't passed to the new one until
    // the next load.
    installedHook = std::move(hook);
}

std::string_view languageSwitchMenuName(int programState)
{
    // The parameter hides the global programState, which setLanguage passes in.
    switch (programState) {
    case kStateMapEditor: return "EDITOR_MENU";
    case kStateEntryScreen: return "ENTRY_MENU";
    default: return "GAME_MENU";
    }
}

void setLanguage(std::string_view scenarioName, platform::WindowHandle window)
{
    switchLanguageTexts(scenarioName);
    // At start-up the window does not exist yet; the shell sets the entry menu itself.
    if (platform::isWindow(window))
        loadMenuByName(window, languageSwitchMenuName(programState));
}

void chooseLanguage(const std::string& folder, platform::WindowHandle window, const LanguageAsker& ask)
{
    const std::vector<LanguageChoice> choices = findLanguageChoices(folder);
    // An empty ask is turned away too, since calling an empty std::function throws.
    if (choices.size() < 2 || !ask)
        return;
    const int answer = ask(choices);
    // Unloaded whatever the answer; when the user declines, no choice is installed and the switch
    // below still runs.
    unloadLanguageBundle();
    // With three choices an answer of 2 takes index 1, while 0, a negative number or 4 installs
    // nothing.
    if (answer >= 1 && static_cast<std::size_t>(answer) <= choices.size())
        installLanguageChoice(choices[static_cast<std::size_t>(answer) - 1]);
    setLanguage({}, window);
}

void installScenarioLanguageSwitch(platform::WindowHandle window)
{
    setScenarioLanguageSwitch([window](std::string_view title, std::string_view path) {
        // A scenario's own language files lie beside it; the general ones in the install folder.
        LanguageFolders folders = languageFolders();
        // The copied settings still hold the folders of the previous scenario, which would
        // otherwise pile up.
        folders.dataFolders.clear();
        const std::string scenarioFolder = scenarioFolderOf(path);
        if (!scenarioFolder.empty())
            folders.dataFolders.push_back(scenarioFolder);
        if (!folders.workingFolder.empty())
            folders.dataFolders.push_back(folders.workingFolder);
        // Must come before setLanguage, so that the texts are looked up in the new folders.
        setLanguageFolders(std::move(folders));
        setLanguage(title, window);
    });
}
