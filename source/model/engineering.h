// Engineering orders on the unit's own hex: rail and bridge repair, bridge demolition, digging in.
#pragma once

#include "model/unit_record.h"

// With `testOnly` whether the order is possible; otherwise the attempt is made (one draw), the
// unit's movement ends and the answer is whether the repair succeeded.
bool tryRepairRail(CUnitType* unit, bool testOnly);
bool tryRepairBridge(CUnitType* unit, bool testOnly);
bool canDestroyBridge(const CUnitType* unit);
// One step Defending -> Entrenched -> Fortified (at once in the editors, by chance in play).
void digInUnit(CUnitType* unit);
