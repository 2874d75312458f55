// The game information screens the shell opens.
#include "dialogs/game_screen_services.h"

#include "dialogs/information/scenario_text_dialogs.h"
#include "dialogs/information/start_dialog.h"

void pushStartDialog() { pushStartDialogOnce(); }
void showVictoryDialog() { showGameVictory(); }
