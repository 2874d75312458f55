// The derived words of an equipment record: the unscaled strengths the game rules read.
#pragma once

#include "equipment/equipment_record.h"

// Sets baseDefense, effectiveAntiPersonnel and effectiveDefense of equipmentTable[index] from its
// scaled values, flags, ARMOR and ARTY_RNG. Indices outside 0..4999 are ignored. Values from files
// are not validated, so every step is computed wide and clamped to the int32 range.
void deriveEffectiveValues(int index);
