// Incomplete: the value and count prompts arrive with the force editor; until then the unit
// dialog's unit data, count and assign clicks change nothing.
#include "dialogs/units/unit_value_editing.h"

#include "model/stand_in_calls.h"

void editUnitValue(CUnitType*, int) { noteStandInCall("editUnitValue"); }
void setEquipmentCount(CUnitType*, int, bool) { noteStandInCall("setEquipmentCount"); }
void addEquipmentToSelectedUnit(int) { noteStandInCall("addEquipmentToSelectedUnit"); }
