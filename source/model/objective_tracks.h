// Compaction of the formations' objective tracks before a game file is written.
#pragma once

// For every formation of both forces with a live unit: moves the objectives of each of its five
// tracks up over empty entries (column 999) until no empty entry precedes a used one; a moved-from
// entry becomes column 999 with value 0 (its row is kept).
void compactObjectiveTracks();
