// Setting up a scenario's equipment: the reset, its units database and naval files, and the
// computer-player and unit colour files found beside them.
#include "files/equipment_files.h"

#include <cstdint>

#include "equipment/equipment_reset.h"
#include "equipment/naval_classes.h"
#include "equipment/units_database_xml.h"
#include "equipment/checksums.h"
#include "files/data_file_lookup.h"
#include "base/xml_helpers.h"
#include "base/game_host.h"

namespace {

constexpr std::string_view kStartLog = "Start    :";

// Both stay null until setScenarioSideFileReaders is called, so the code that uses them tests for
// null first.
ScenarioSideFileReader aiFileReader = nullptr;
ScenarioSideFileReader unitColorFileReader = nullptr;

// The scenario's own file, else the default one; false when neither is there.
bool findScenarioFile(std::string_view scenarioName, const char* extension, const char* fallback,
                      std::string& path) {
    // The `||` stops at the first hit: for "Desert", "Desert.eqp" is looked up first and
    // "Equipment.eqp" only if that fails. An empty name looks up the bare extension before the
    // fallback.
    return findDataFile(std::string(scenarioName) + extension, path) || findDataFile(fallback, path);
}

// Two log lines but a single alert; callers return false straight after, so a failed file alerts
// once.
void reportUnreadableFile(const char* what, const std::string& path, const std::string& error) {
    gameHost().logLine(kStartLog, formatText("%s could not be read : '%s'", what, path.c_str()));
    gameHost().logLine(kStartLog, error);
    gameHost().showAlert("XML Parsing error", error);
}

// The computer-player and unit colour files belong to the scenario itself, never to the default
// equipment.
bool takesSideFiles(std::string_view scenarioName) {
    // The match is case-sensitive and may sit anywhere in the name, so a path ending in
    // "Equipment.eqp" is refused too.
    return !scenarioName.empty() && scenarioName.find("Equipment.eqp") == std::string_view::npos;
}

// Logs print checksums as signed 32-bit numbers: 0xFFFFFFFF appears as -1.
std::int32_t asSigned(std::uint32_t crc) {
    return static_cast<std::int32_t>(crc);
}

}  // namespace

// Replaces both readers together; passing null for one turns its file back to being logged only.
void setScenarioSideFileReaders(ScenarioSideFileReader aiReader, ScenarioSideFileReader unitColorReader) {
    aiFileReader = aiReader;
    unitColorFileReader = unitColorReader;
}

bool loadEquipmentFiles(std::string_view scenarioName, bool readEquipment, bool reset) {
    bool ok = true;
    if (readEquipment) {
        ok = readEquipmentFile(scenarioName, reset);
        // The call stands left of `&&` so that the naval file is read even when the equipment file
        // has failed; the other order would skip it.
        ok = readNavalEquipmentFile(scenarioName, reset) && ok;
    }
    // These two return nothing, so a missing side file never affects the result.
    readAiFile(scenarioName);
    readUnitColorFile(scenarioName);
    return ok;
}

bool readEquipmentFile(std::string_view scenarioName, bool reset) {
    // The reset comes before the lookup, so with no file found the table stays reset and the
    // result is still true.
    if (reset) {
        resetEquipmentTable();
    }
    std::string path;
    if (!findScenarioFile(scenarioName, ".eqp", "Equipment.eqp", path)) {
        return true;
    }
    std::string error;
    if (!readUnitsDatabaseXml(path, error)) {
        reportUnreadableFile("EQP Equipment File", path, error);
        return false;
    }
    // The checksum is taken after the read, so it describes the table now in memory. The cast to
    // long matches `%ld`, since a 32-bit integer need not be a long.
    gameHost().logLine(kStartLog, formatText("EQP Reading Equipment File (%ld) : '%s'",
                                             static_cast<long>(asSigned(equipmentTableCrc())), path.c_str()));
    return true;
}

bool readNavalEquipmentFile(std::string_view scenarioName, bool reset) {
    if (reset) {
        resetNavalTable();
    }
    std::string path;
    if (!findScenarioFile(scenarioName, ".nqp", "Equipment.nqp", path)) {
        return true;
    }
    std::string error;
    if (!readNavalXml(path, error)) {
        reportUnreadableFile("Naval Equipment File", path, error);
        return false;
    }
    gameHost().logLine(kStartLog, formatText("Reading Naval Equipment File (%d) : '%s'",
                                             asSigned(navalTableCrc()), path.c_str()));
    return true;
}

void readAiFile(std::string_view scenarioName) {
    std::string path;
    // The name is tested first, so a refused name causes no lookup; `path` is used only after a
    // successful one.
    if (!takesSideFiles(scenarioName) || !findDataFile(std::string(scenarioName) + ".ai", path)) {
        return;
    }
    // The number is the naval checksum, as older logs show it.
    gameHost().logLine(kStartLog, formatText("Reading AI File : (%d) '%s'", asSigned(navalTableCrc()), path.c_str()));
    if (aiFileReader != nullptr) {
        aiFileReader(path);
    }
}

void readUnitColorFile(std::string_view scenarioName) {
    std::string path;
    if (!takesSideFiles(scenarioName) || !findDataFile(std::string(scenarioName) + ".col", path)) {
        return;
    }
    gameHost().logLine(kStartLog, formatText("Reading UnitColor File : '%s'", path.c_str()));
    if (unitColorFileReader != nullptr) {
        unitColorFileReader(path);
    }
}
