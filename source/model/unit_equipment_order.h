// The order and fit of a unit's equipment slots: which types may join the unit and how its slots
// are sorted in the editors (heaviest first).
#pragma once

#include "model/unit_record.h"

// Whether items of the type may join the unit (by their movement classes).
bool isEquipmentCompatible(const CUnitType* unit, int type);
// The editors' slot order: the heaviest first by number and strengths, equal weights by type,
// empty slots last.
bool compareEquipmentSlots(const CUnitType* unit, const EquipmentSlot& a, const EquipmentSlot& b);
void sortUnitEquipment(CUnitType* unit);
// The unit's slot (0..23) holding the type (type 0: the first empty slot); -1 when none does.
int findEquipmentSlot(const CUnitType* unit, int type);
