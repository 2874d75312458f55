// The reference exports of the equipment tables and the scenario's equipment XML files.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

// Whether the reference exports are written at each reset (the debug option) and the folder they
// go to (the document folder). The application shell sets both from its options at start-up.
void setEquipmentReferenceExports(bool enabled, std::filesystem::path documentFolder);
bool equipmentReferenceExportsEnabled();
const std::filesystem::path& equipmentReferenceExportFolder();

inline constexpr const char* kReferenceEquipmentFileName = "ZRVNEquipment.eqp";
inline constexpr const char* kReferenceNavalFileName = "ZRVNEquipment.nqp";
inline constexpr const char* kWeaponsDumpFileName = "zrvnWeapons.txt";

// The lower-case names of the 64 characteristics as the weapons dump's notes number them:
// entry n (1..63) is bit n of the first flag word for n < 32, bit n - 32 of the second otherwise;
// entry 0, the invalid mark, is never printed.
extern const std::array<const char*, 64> characteristicNames;

// The equipment database at program start, once the document folder is known: the reference
// exports follow the debug option and go to that folder, and the derivation pass runs once over
// the tables as they stand (writing the reference files when the exports are on).
void startEquipmentDatabase(bool debugOption, std::filesystem::path documentFolder);

// Derives the effective values of records 0..4999 and, with the reference exports on, writes the
// units database, the naval file and the weapons dump into the export folder. A file that cannot
// be written is logged under "Start    :" and the others are still written.
void writeEquipmentReferenceFiles();

// The weapons dump's entry of record `index` (0..4999) as it stands: for an invalid record an
// empty line and its name, otherwise its data line of nine "~"-separated fields; "" for any
// other index. Every entry ends with CR LF.
std::string weaponsDumpEntry(int index);

// The whole weapons dump of records 0..4999 as they stand: title, header, entries and, in
// English, the notes.
std::string weaponsDumpText();

// The file name of an export named after a scenario title: the title reduced to one plain file
// name (no folders, no control characters) with the extension appended, within the length of a
// file name. `cutVersion` drops a " v." version suffix first, as the save command proposes.
std::string equipmentExportFileName(std::string_view title, std::string_view extension, bool cutVersion = false);

// Writes title.eqp and title.nqp into `folder` and tells the user: "Equipment file saved" when
// both were written, the write error otherwise. True on success.
bool saveScenarioEquipmentFiles(const std::filesystem::path& folder, std::string_view title);
