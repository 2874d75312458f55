// The equipment tables around a load: the built-in catalogue before the file is read, and the
// scenario's equipment files after it.
#pragma once

#include <string_view>

// The built-in equipment catalogue and naval classes.
void resetEquipmentTables();
// The scenario's equipment and naval files over the tables in memory when `reload` (records the
// files name replace those records, the rest stay), then its side files. Never resets the tables.
void loadScenarioEquipmentFiles(std::string_view title, bool reload);
