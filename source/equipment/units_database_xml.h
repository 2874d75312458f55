// The units database XML: the file format of the scenario equipment files (".eqp").
#pragma once

#include <filesystem>
#include <string>

// Reads a units database into records 0..4999 of equipmentTable. The whole file is parsed and
// checked first: a file that cannot be read, is not well-formed or whose first element is not
// QLMB_EXE changes nothing and returns false with `error` set for the caller to report. Items are
// ITEM_0..ITEM_4999 (names ignore case; the first of a name counts). With SCALED="0" on
// UNITS_DATABASE the AP, DF and EARLY_RNG values go straight into the derived words; otherwise
// they go into the scaled fields and deriveEffectiveValues runs on the record.
bool readUnitsDatabaseXml(const std::filesystem::path& path, std::string& error);

// The document of records 0..4999 as exportUnitsDatabaseXml writes it (CR LF lines, UTF-8).
std::string unitsDatabaseXmlText();

// Writes the units database of equipmentTable to `path` (the old file stays until the new one is
// complete). False with `error` set when the path is too long or the file cannot be written.
bool exportUnitsDatabaseXml(const std::filesystem::path& path, std::string& error);
