// The preferences file "zrv.cfg" in the document folder (map display options, the main window's
// placement, the rule switches, the active scenario folder) and the processor restriction.
#pragma once

#include <cstdint>
#include <string>

#include "options/display_preferences.h"

namespace platform {
struct WindowPlacement;
}

inline constexpr std::size_t kPreferencesFileSize = 597;
inline constexpr int kPreferenceChecks = 27;

// Set when the file was read to its end; the main window then takes the stored placement.
extern bool preferencesRead;

// True when all 597 bytes were read and every check value matches; only then do the values
// reach their variables (and the folder becomes the active scenario folder). A missing file is
// created empty. The caller resets the preferences when this fails.
bool readPreferencesFile();
// Refused (false, nothing written) without the main window's placement or with mismatched check
// values. The old file stays until the new one is complete.
bool writePreferencesFile();
// The same with a given placement.
bool writePreferencesFile(const platform::WindowPlacement& placement);
// Every default, the rule switches and the player options reset; the placement is kept.
void resetPreferences();
bool preferencesCheckValuesMatch();
// The check variables as read (tests alter one to see a write refused).
std::int32_t* preferenceCheckValues();

// The stored placement when the file was read completely and it is sound; else null.
const platform::WindowPlacement* storedWindowPlacement();

// Unless "multicpu" is on: "affinity.txt" in the document folder, recording the process's
// processor mask before and after restricting it to the first processor (empty when it already
// was).
void restrictProcessAffinity();
