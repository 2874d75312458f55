// The force editor's prompts for one value of a unit: readiness, supply, proficiency or range.
#pragma once

#include "model/unit_record.h"

// Item 1 readiness, 2 supply, 3 proficiency, 4 range; any other item does nothing.
void editUnitValue(CUnitType* unit, int item);
// Asks " : how many?" for the slot of the unit and stores the answer as its count and maximum.
void setEquipmentCount(CUnitType* unit, int slot, bool ask);
// Gives the selected unit items of the equipment type (after the compatibility check).
void addEquipmentToSelectedUnit(int type);
