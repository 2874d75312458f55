// The equipment tables around a load.
#include "files/equipment_setup.h"

#include "files/equipment_files.h"
#include "equipment/equipment_reset.h"
#include "equipment/naval_classes.h"

void resetEquipmentTables()
{
    resetEquipmentTable();
    resetNavalTable();
}

void loadScenarioEquipmentFiles(std::string_view title, bool reload)
{
    // Never a reset here: the tables in memory are the ones the file just brought, or the
    // catalogue the reader put there before it read a file without tables of its own.
    loadEquipmentFiles(title, reload, false);
}
