// What the scenario editor holds while the user edits: the scenario text and the two equipment
// records of the equipment editor (the one shown and the one kept for undoing the changes).
#pragma once

#include <string>

#include "equipment/equipment_record.h"

std::string& editedScenarioText();
EquipmentRecord& editedEquipmentRecord();
EquipmentRecord& savedEquipmentRecord();
