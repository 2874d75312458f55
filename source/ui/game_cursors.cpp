// Incomplete: the game's cursor set arrives with the dialog framework; until then the standard
// arrow stays.
#include "ui/game_cursors.h"

#include "model/stand_in_calls.h"

void loadCursors() { noteStandInCall("loadCursors"); }
void releaseCursors() { noteStandInCall("releaseCursors"); }
void setGameCursor() { noteStandInCall("setGameCursor"); }
