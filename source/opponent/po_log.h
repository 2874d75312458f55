// The computer player's own text log ("<scenario> po_log.txt" in the saves folder).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/shell_settings.h"

// The "PO Log" player option (ini key polog): the log is written only while it is on.
extern bool poLogOn;
// The "Unit PO Log" option (ini key unitpolog), the same switch as the supply-spending log:
// unit lines of the objective and move routines are written only while it is on as well.
inline bool& unitPoLogOn = supplySpendingLog;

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

// The log's file name for a scenario name: the name before its version suffix (" v."), made a
// plain file name (no folder separators, no "..", at most 131 bytes), then " po_log.txt".
std::string poLogFileName(std::string_view scenarioName);
// The whole path in the saves folder of the document folder, for the current scenario.
std::string poLogPath();
// Whether the log file is open now (for tests and the shell's diagnostics).
bool isPoLogOpen();
