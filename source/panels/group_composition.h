// The units of one hex as a grid of counters, and the reordering of a hex stack.
#pragma once

// Exchanges two positions (0 the top) of a hex's stack; -1 changes nothing. Logged under
// "General  :" (with every unit's name when `logUnits`).
void reorderHexStack(int column, int row, int from, int to, bool logUnits);
