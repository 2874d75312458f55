// Incomplete: the title screen's own buttons arrive with the game information screens; until then
// the start dialog takes the clicks and this changes nothing.
#include "dialogs/title_screen_clicks.h"

#include "model/stand_in_calls.h"

void titleScreenClick(int) { noteStandInCall("titleScreenClick"); }
