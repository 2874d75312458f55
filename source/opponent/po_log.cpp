// The computer player's own text log.
//
// Incomplete: the log file itself comes with the computer player's driver; until then lines are
// dropped.
#include "opponent/po_log.h"

void openPoLog() {}
void closePoLog() {}
void poLog(int, std::string_view) {}
void poLogf(int, const char*, ...) {}
void unitPoLog(int, std::string_view) {}
void unitPoLogf(int, const char*, ...) {}
