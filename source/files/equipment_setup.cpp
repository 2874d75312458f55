// The equipment tables around a load.
#include "files/equipment_setup.h"

#include "equipment/equipment_files.h"
#include "equipment/equipment_reset.h"
#include "equipment/naval_classes.h"

void resetEquipmentTables()
{
    resetEquipmentTable();
    resetNavalTable();
}

void loadScenarioEquipmentFiles(std::string_view title, bool reload)
{
    loadEquipmentFiles(title, reload, true);
}
