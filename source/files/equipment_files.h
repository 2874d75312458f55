// Setting up a scenario's equipment: the reset, its units database and naval files, and the
// computer-player and unit colour files found beside them.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Readers of the computer-player (".ai") and unit colour (".col") files; they belong to the
// scenario files and are installed by their owner. Until then the files are found and logged only.
using ScenarioSideFileReader = void (*)(const std::filesystem::path& path);
void setScenarioSideFileReaders(ScenarioSideFileReader aiReader, ScenarioSideFileReader unitColorReader);

// With `readEquipment`: readEquipmentFile and readNavalEquipmentFile (both resetting first when
// `reset` is set); then, always, readAiFile and readUnitColorFile. False when a file that was found
// could not be read (reported once to the user; that table stays as it was).
bool loadEquipmentFiles(std::string_view scenarioName, bool readEquipment, bool reset);

// Optional reset, then the units database name.eqp, else Equipment.eqp, through findDataFile. No
// file found: nothing read, nothing logged, true. A file that cannot be read leaves the table as it
// was, is logged under "Start    :" and shown once; false.
bool readEquipmentFile(std::string_view scenarioName, bool reset);
// The same for the naval classes: resetNavalTable, name.nqp else Equipment.nqp, readNavalXml.
bool readNavalEquipmentFile(std::string_view scenarioName, bool reset);

// name.ai and name.col, skipped for an empty name and for a name holding "Equipment.eqp"; there is
// no default file.
void readAiFile(std::string_view scenarioName);
void readUnitColorFile(std::string_view scenarioName);
