// The game information screens the shell opens. Incomplete: the victory dialog arrives with the
// end-of-scenario screens; until then the end of a game shows nothing more.
#include "dialogs/game_screen_services.h"

#include "dialogs/information/start_dialog.h"
#include "model/stand_in_calls.h"

void pushStartDialog() { pushStartDialogOnce(); }
void showVictoryDialog() { noteStandInCall("showVictoryDialog"); }
