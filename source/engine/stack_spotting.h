// How far a hex's stack spots around a unit of it (the reach the range rings show).
#pragma once

#include "model/unit_record.h"

// The spotting range of the stack at the hex for `unit`: the air reconnaissance range while
// aircraft patrol there, else the land range when a ground unit stands there ashore, else the
// naval range for ships, troops on ships or a ground unit on the coast; 0 otherwise.
int stackSpottingRange(int column, int row, const CUnitType* unit);
