// Side-start maintenance: disease, the thaw of shallow water, rail and naval repairs, and the
// reset of the forces' transport capacities.
//
// Incomplete: disease, rail and naval repairs and the transport reset belong to the events issue;
// until then they change nothing. The thaw is complete.
#pragma once

#include "model/unit_record.h"

void applyPestilence(int force);
void repairRailNetwork(int force);
void repairNavalUnits(int force);
void resetTransportCapacity(int force);

// Shallow water that is no longer frozen and has no intact bridge: the units that cannot stay
// there retreat, and those still there afterwards are lost.
void thawShallowWater();
void evacuateThawedHex(int column, int row);
bool canStayInThawedHex(const CUnitType* unit, int column, int row);
// Puts back the rail that broken rail remembers.
void restoreRailAtHex(int column, int row);
