// Incomplete: the equipment card arrives with its own work; until then a click on an equipment
// line shows nothing.
#include "dialogs/units/equipment_dialog.h"

#include "model/stand_in_calls.h"

void showEquipmentDialog(const EquipmentRecord*) { noteStandInCall("showEquipmentDialog"); }
