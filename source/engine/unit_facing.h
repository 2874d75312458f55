// A unit's facing, the overrun hex search that chooses it, and the hex a beaten unit escapes to.
#pragma once

#include <cstdint>

#include "model/unit_record.h"

// The direction code that asks for the facing to be chosen by the overrun hex search.
inline constexpr int kFacingChosenAnew = 8;
// The six one-hot facing bits of CHARACTERISTICS.
inline constexpr std::uint32_t kAllFacingBits = 0x7E000;

// The facing bit of a direction code: 0, 1, 3, 4, 5 have their own; 2, 7 and any other code
// take the last (0x40000).
std::uint32_t facingBitOf(int direction);

// The overrun hex search around a unit on the map with equipment: rings 1 to 6 (to the larger
// map dimension when `wide`) until a ring holds a playable dry hex owned by the other side. In
// that ring the hex with the most enemy units wins (a hex the unit's side has not spotted counts
// as 2, except for the second force); an equal count takes the later hex when rnd(1, 100) <= 50.
// Answers false when nothing was found, else the direction from that hex to the unit and its count.
bool findOverrunHex(const CUnitType* unit, bool wide, int& direction, int& count);

// Sets the unit's one facing bit for `direction`; with kFacingChosenAnew the overrun hex search
// chooses it, and nothing changes when the search finds nothing. Units outside the table, off
// the map or without equipment are left alone.
void setUnitFacing(CUnitType* unit, int direction, bool wide = false);

// The hex a beaten unit could break out to: the neighbour of its hex on the far side from the
// hex the overrun hex search names. False (and 999, 999) when the search finds nothing.
bool findEscapeHex(const CUnitType* unit, int& column, int& row);
