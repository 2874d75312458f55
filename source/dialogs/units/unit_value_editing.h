// The force editor's prompts for one value of a unit: readiness, supply, proficiency or range;
// and the equipment counts and assignment the unit dialog's lists use in the editors.
#pragma once

#include "model/unit_equipment_order.h"
#include "model/unit_record.h"

// Item 1 readiness, 2 supply, 3 proficiency, 4 range; any other item does nothing.
void editUnitValue(CUnitType* unit, int item);
// Asks " : how many?" (0..9999) for the slot of the unit and stores the answer as its count; with
// `fromList` also as its maximum, with no damage. An emptied slot is removed and the slots sorted.
void setEquipmentCount(CUnitType* unit, int slot, bool fromList);
// Gives the unit items of the equipment type: refuses a type that does not fit it with the "Not
// Compatible" alert, else asks the count of the slot that holds (or receives) the type.
void addEquipmentToUnit(CUnitType* unit, int type);
// The same for the selected unit.
void addEquipmentToSelectedUnit(int type);
