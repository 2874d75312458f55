// The air reconnaissance range of a hex's stack: how far its reconnaissance aircraft see.
#pragma once

// The range in hexes of the stack at (column, row) for the force; 0 unless the stack's first unit
// belongs to the force. Counted are air units and attack helicopters at sea and every unit in
// status 4. With roundByChance the hundredths round up by chance (this draws from rnd).
int spottingRangeBetween(int column, int row, int force, bool roundByChance);
