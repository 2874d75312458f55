// The game information screens the shell opens. Incomplete: the start dialog is built
// (information/start_dialog) but the entry screen does not push it yet, as the start-up tests still
// watch for this call to close the program there.
#include "dialogs/game_screen_services.h"

#include "dialogs/information/scenario_text_dialogs.h"
#include "model/stand_in_calls.h"

void pushStartDialog() { noteStandInCall("pushStartDialog"); }
void showVictoryDialog() { showGameVictory(); }
