// Stand-ins for the turn engine's services that the combat phase and the map orders call before
// their owners land them.
#pragma once

#include "model/unit_record.h"

// stand-in until move-exec lands: the overrun resolution; true when the hex was cleared.
bool resolveOverrun(CUnitType* unit, int column, int row, int kind);
// stand-in until move-exec lands: status Moving with the allowance recomputed at `percent`.
void setUnitMovingStatus(CUnitType* unit, int percent);
// stand-in until path-core lands: cuts the global step list after its start entry.
void cutPathStepListAfterStart();
