// Stand-ins for the turn engine's services that the combat phase and the map orders call before
// their owners land them.
#pragma once

#include "model/unit_record.h"

// stand-in until world-events lands: the unit's communications roll, 1..100.
int communicationsRoll(const CUnitType* unit);

// stand-in until move-exec lands: the unit may still move into the hex this turn.
bool checkUnitEntry(const CUnitType* unit, int column, int row, int ownHexAnswer);
// stand-in until move-exec lands: the overrun resolution; true when the hex was cleared.
bool resolveOverrun(CUnitType* unit, int column, int row, int kind);
// stand-in until move-exec lands: hex entry of one step (mode 3 = overrun entry).
bool resolveHexEntry(CUnitType* mover, CUnitType* unit, int column, int row, int mode);
// stand-in until move-exec lands: status Moving with the allowance recomputed at `percent`.
void setUnitMovingStatus(CUnitType* unit, int percent);
// stand-in until move-exec lands: removes the planned route's marks.
void clearPlannedPath();
// stand-in until path-core lands: cuts the global step list after its start entry.
void cutPathStepListAfterStart();
