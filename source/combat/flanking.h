// Flanking of a unit by attacks from opposite or separated hexsides, flank security, and whether
// a beaten unit has any way out of its hex.
#pragma once

#include <cstdint>

#include "model/unit_record.h"

// Whether the direction bits (the 0x3F0 part of a characteristics word) flank, given the
// exemption that may excuse a bit whose opposite is clear.
bool attackDirectionsFlank(std::uint32_t directionBits, bool exempt);
bool isUnitFlanked(const CUnitType* unit);
bool flankingExemption(const CUnitType* unit);
bool retreatIsBlocked(const CUnitType* unit);
