// Figures that the strength and force rules compute and saved games keep.
#pragma once

#include <cstdint>

#include "model/hex_map.h"

// Each force's unit value at the start of play.
extern std::int32_t forceStartValue[2];
// Divisor of displayed strengths; 0 or less until computed.
extern std::int32_t strengthScale;
// Per-hex supply value of each force under the new supply rules (10,000 = full supply).
extern std::int32_t forceSupplyGrid[2][kHexCount];
