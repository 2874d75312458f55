// Incomplete: the classic turn box arrives with the unit panels; until then nothing is drawn and
// it gives no help.
#include "panels/classic_turn_box.h"

#include "model/stand_in_calls.h"

void refreshTurnInfo() { noteStandInCall("refreshTurnInfo"); }
void refreshTurnInfoQuiet() { noteStandInCall("refreshTurnInfoQuiet"); }
void turnBoxHoverTexts(std::string&, std::string&) { noteStandInCall("turnBoxHoverTexts"); }
