// Stand-ins for the combat services the battle code calls before their owners land them.
#pragma once

#include <string>

#include "combat/battle_table.h"
#include "model/unit_record.h"

// ---- stand-in until the application shell's reports are built (not assigned this round) ----
// The debug option of the options file (situation-report "DEBUG:" lines).
bool debugReportsOn();
void sitrepLog(const std::string& line);
