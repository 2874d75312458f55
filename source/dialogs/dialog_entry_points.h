// The dialogs the menu commands and keys open, reached by their class names: pushed (the command
// returns while the dialog stays open) or shown (the command waits until it is closed).
#pragma once

#include <functional>
#include <string_view>

#include "panels/panel_hooks.h"

// Opens the dialog of the class `className` with its construction flag; false when the class has
// no screen yet (the player is told so in the status line).
bool openDialogByClass(std::string_view className, DialogOpening how, int flag);
// The advanced game options, run to their end, then the player options the same way.
void showGameAndPlayerOptions();
// The combat planning dialog for a target hex.
void openCombatDialog(int column, int row);
// The same from a list the planning takes the place of: `onClosed` runs once the planning's
// dialog has gone (at once when it could not be shown).
void openCombatDialog(int column, int row, std::function<void()> onClosed);
// The planned combats list, its row of the hex marked (-1, -1: no hex), pushed.
void openPlannedCombatsDialog(int column, int row);
// The version warning of an older scenario file.
void showVersionWarning();
