// What play by e-mail starts in the shell above it: the options file, the turn-file save dialog
// and the menu bar. The shell registers them at start-up
// (`registerPbemHooks`, app/program_startup.cpp); a test registers its own. A hook nobody
// registered does nothing and answers false.
#pragma once

#include <functional>
#include <string_view>

struct PbemHooks {
    // Writes the options file (the login and, while kept, the scrambled password).
    std::function<bool()> saveOptionsIni;
    // The save dialog of a turn file with the end-of-turn copy beside it; false when cancelled or
    // not written.
    std::function<bool()> saveTurnFile;
    // Replaces the menu bar by the named menu with its check marks.
    std::function<void(std::string_view menuName)> switchMenu;
    // A downloaded online turn was loaded: the shell remembers its state and enters play.
    std::function<void()> enterPlayState;
    // The game menu, without its redraw.
    std::function<void()> showGameMenu;
};

PbemHooks& pbemHooks();

namespace pbem_hook {
bool saveOptionsIni();
bool saveTurnFile();
void switchMenu(std::string_view menuName);
void enterPlayState();
void showGameMenu();
}  // namespace pbem_hook
