// Incomplete: the start and victory dialogs arrive with the game information dialogs; until then
// the entry screen is the backdrop with the menu bar.
#include "dialogs/game_screen_services.h"

#include "model/stand_in_calls.h"

void pushStartDialog() { noteStandInCall("pushStartDialog"); }
void showVictoryDialog() { noteStandInCall("showVictoryDialog"); }
