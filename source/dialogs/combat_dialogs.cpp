// Incomplete: the combat dialogs arrive with their own issue; until then the battle report at a
// pressed hex opens nothing.
#include "dialogs/combat_dialogs.h"

#include "model/stand_in_calls.h"

void pushCombatReportDialog() { noteStandInCall("pushCombatReportDialog"); }
