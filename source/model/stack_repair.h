// Repair of hex stacks and unit locations after the units were read from a file: each unit on the
// map is in the stack of its own hex, every stack is one chain without circles.
//
// Incomplete: only the full rebuild after loading; the editor's repair of the stacks and the
// per-unit link check belong to the editors' issue.
#pragma once

// Rebuilds every stack from the units' locations. Runs in time linear in units and hexes, also on
// chains that run in circles or join (both are cut, with a log line). With `debugLog` the
// corrections that are logged only for the debug option are logged too. Lines go to the log under
// "Start    :".
void repairUnitLocations(bool debugLog = false);
