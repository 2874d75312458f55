// The hexes the computer player picks for the selected unit: where to fall back, where to hold,
// from where to assault and how to get there without bunching up.
#pragma once

#include <cstdint>

#include "opponent/opponent_state.h"

// The hex the selected unit will assault directly, set by the deployments below and by the
// overrun of the best neighbouring hex; column 999 when none. Reset before every unit.
extern PoLocation poAssaultHex;
// The overrun of the best neighbouring hex names the hex it cleared.
void setPoAssaultHex(int column, int row);

PoLocation localRetreatPosition(int radius, PoLocation reference);
PoLocation defensivePosition(PoLocation assembly, PoLocation rear);
// May move location to a reachable stop point of the path.
bool acceptLocationOnPath(PoLocation& location);
bool assaultMovePath(PoLocation& location);
bool avoidConcentration(PoLocation& location);
bool deployForAssault(PoLocation& location);
// The value of the chosen assault position (0 when none); location becomes that position.
std::int32_t deployForSpecificAssault(PoLocation& location);
