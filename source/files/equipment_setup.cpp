// The equipment tables around a load.
//
// Incomplete: until the equipment database's own reset and file loading are in, the reset copies
// the built-in tables and no equipment file is read.
#include "files/equipment_setup.h"

#include <cstring>

#include "equipment/equipment_record.h"
#include "model/game_host.h"

void resetEquipmentTables()
{
    std::memset(equipmentTable, 0, sizeof equipmentTable);
    std::memcpy(equipmentTable, defaultEquipmentTable, sizeof defaultEquipmentTable);
    std::memset(navalClassTable, 0, sizeof navalClassTable);
    std::memcpy(navalClassTable, builtInNavalClasses, sizeof builtInNavalClasses);
}

void loadScenarioEquipmentFiles(std::string_view, bool) {}
