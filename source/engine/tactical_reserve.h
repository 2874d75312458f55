// Putting one unit into tactical reserve, as the end of a phase and the computer player do.
#pragma once

#include "model/unit_record.h"

// Leaves its transport when it may; then a ground unit shown on the map and not locked in
// transport goes into tactical reserve (the whole status word, the previous status cleared), or
// digs in instead when the scenario has an entrenchment rate.
void enterTacticalReserve(CUnitType* unit);
