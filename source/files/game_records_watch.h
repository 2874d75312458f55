// How far the game's units and formations differ from blank ones, found by looking only at the
// records written since the last count. The pages of both tables are watched (the kernel reports
// the pages written); a record on a page nobody wrote since the last count is as it was then, so
// past that count and past the written records the tables still hold blank ones. Where the system
// cannot watch, or another watcher holds the tables, every count reads the whole tables.
#pragma once

#include "files/new_scenario.h"

// Equals usedRecordsOf(gameRecordTables()) and costs what the records written since the last call
// do, not the 35 MB of both tables.
UsedRecords gameRecordsUsed();

// For a writer that has just left the tables blank past `reach` (a reset, a load that counted what it
// read, a copy of counted records): the next count starts from there instead of from every page the
// writer wrote. Writes after this call are watched as before. A reach too small makes counts wrong.
void noteGameRecordsReach(UsedRecords reach);

// Ends the watch for good: only one watcher can hold a page, and the undo's copies need it more.
// Every later count reads the whole tables.
void giveUpGameRecordWatch();

// Whether the tables are watched now (after a first count where the system allows it).
bool gameRecordWatchActive();
