// The check marks and greyed items of the main menu, kept in line with the display options and the
// program state; the map editor's auto-contouring switch; menu items with UTF-8 captions.
#pragma once

#include <cstdint>
#include <string_view>

namespace platform {
class Menu;
}

// Everything the menu marks depend on, gathered in one place so the rules can be checked alone.
struct MenuCheckState {
    int programState = 0;
    char playMode = 0;             // 'y' play by e-mail
    int backgroundSoundMode = 0;   // 0 music, 1 battle sounds, 2 both, 4 none, 5 no sound at all
    int soundEffectsMode = 3;      // 3 on, 4 off, 5 no sound at all
    int unitIconKind = 1;
    int unitVisibility = 1;
    int bases3d = 2;
    int possession = 1;
    int placeNames = 1;
    int formationHighlight = 0;
    int grid = 0;
    int supply = 0;
    int movementPaths = 1;
    int weather = 2;
    int viewMode = 0;
    int textContrast = 0;
    int noIntro = 0;
    int scenarioIsOver = 0;
    bool simpleRules = false;      // the scenario's Advanced Rules are off
};

// The state from the program's options and globals.
MenuCheckState currentMenuCheckState();

// Sets the radio marks and greyed items of every rule that applies in the state. Items the menu
// lacks are left alone.
void applyMenuChecks(platform::Menu& menu, const MenuCheckState& state);

// The whole update: the rules for the current state, the objective track mark, the menu bar
// redrawn, then the control panel (when asked and the layout is ready) and, in the map editor, the
// auto-contouring mark. A null menu skips the marks.
void updateMenuChecks(platform::Menu* menu, bool refreshControlPanel, int controlPanelArgument);
// The same on the main window's menu.
void updateMenuChecks(bool refreshControlPanel);

// The map editor recomputes terrain connection codes after a change while this is on.
extern bool autoContouring;
// Stores the switch and puts the radio mark of the main menu on "On" or "Off".
void setAutoContouring(bool on);
// The same mark in a given menu.
void markAutoContouring(platform::Menu& menu, bool on);

// Appends an item with a UTF-8 caption (cut at 16384 characters); flags as for the menu model's
// appendItem. False without a menu.
bool appendMenuItemUtf8(platform::Menu* menu, std::uint32_t flags, int id, std::string_view caption);
