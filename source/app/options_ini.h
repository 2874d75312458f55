// The player options of the options file that the rules read.
#pragma once

// The debug option's situation-report "DEBUG:" lines.
bool debugReportsOn();
// The "Detailed Combat Reports" option (0 off).
int detailedCombatReportsOption();
// The player option "No Delay": no pause after a retreat or a critical naval hit. The replay sets
// it while it steps through a recorded phase.
extern bool noDelayOption;
