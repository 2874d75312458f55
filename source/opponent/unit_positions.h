// The hexes the computer player picks for the selected unit: where to fall back, where to hold,
// from where to assault and how to get there without bunching up.
#pragma once

#include <cstdint>

#include "opponent/opponent_state.h"

// The hex the selected unit will assault directly (column 999 when none).
extern PoLocation poAssaultHex;

PoLocation localRetreatPosition(int radius, PoLocation reference);
PoLocation defensivePosition(PoLocation assembly, PoLocation rear);
// May move location to a reachable stop point of the path.
bool acceptLocationOnPath(PoLocation& location);
bool assaultMovePath(PoLocation& location);
bool avoidConcentration(PoLocation& location);
bool deployForAssault(PoLocation& location);
// The value of the chosen assault position (0 when none); location becomes that position.
std::int32_t deployForSpecificAssault(PoLocation& location);
