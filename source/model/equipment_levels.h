// Assigned equipment levels of a unit as the force editor sets, scales and scatters them: every
// slot of a usable equipment type (headings and types outside the table are left alone).
#pragma once

#include "model/unit_record.h"

// The most items one slot can be given here: the counts show four digits.
inline constexpr int kMostItemsInSlot = 9999;

// Items on hand as a whole percentage of the authorized items, over the slots of usable types;
// 0 when nothing is authorized there.
int assignedEquipmentPercent(const CUnitType* unit);

// Each usable slot at about `percent` of its authorized count (exactly, from 100 on), one draw of
// the level per slot; damage cleared. A slot without authorized items keeps its count.
void setEquipmentLevel(CUnitType* unit, int percent);

// Every usable slot with authorized items at about `target` percent, one draw of the level for
// the whole unit; damage cleared.
void scaleEquipmentLevel(CUnitType* unit, int target);

// Every usable slot with items on hand moved at random by up to `percent` of its count, never
// below 1 item nor above its authorized count; damage cleared.
void randomizeEquipmentLevel(CUnitType* unit, int percent);
