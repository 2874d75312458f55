// The computer player's own text log ("<scenario> po_log.txt" in the saves folder).
#pragma once

#include <string_view>

// Opens the log for one move of the computer player (fresh at the first move of the first turn,
// appended otherwise); closes it at the end of the move.
void openPoLog();
void closePoLog();
// One line at a level (levels 1 and 4 are never written); nothing while the "PO Log" option is off.
void poLog(int level, std::string_view text);
void poLogf(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Unit lines of the objective and move routines: written only with "Unit PO Log" on as well.
void unitPoLog(int level, std::string_view text);
void unitPoLogf(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));
