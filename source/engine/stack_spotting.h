// What a hex's stack can see: whether it holds patrolling aircraft or units at sea, and how far
// the stack spots around a unit of it (the reach the range rings show).
#pragma once

#include "model/unit_record.h"

// One of the first 9 units of the hex's stack is an air unit or attack helicopter at sea
// (status 23), or any unit is in status 4. False off the map or on an unplayable hex.
bool hexHasPatrollingAirUnit(int column, int row);
// One of the first 9 units is a seagoing naval unit, or is at sea without being an air unit or
// attack helicopter. False off the map or on an unplayable hex.
bool hexHasNavalOrEmbarkedUnit(int column, int row);
// The spotting range of the stack at the hex for `unit`: the air reconnaissance range while
// aircraft patrol there, else the land range when a ground unit stands there ashore, else the
// naval range for ships, troops on ships or a ground unit on the coast; 0 otherwise.
int stackSpottingRange(int column, int row, const CUnitType* unit);
