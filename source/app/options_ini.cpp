// The player options of the options file that the rules read.
//
// Incomplete: the options file is read in full by the options issue; until then these are the
// options' defaults.
#include "app/options_ini.h"

#include "model/stand_in_calls.h"

bool noDelayOption = false;

bool debugReportsOn() { return standInAnswer("debugReportsOn", 0) != 0; }

int detailedCombatReportsOption() { return standInAnswer("detailedCombatReportsOption", 1); }
