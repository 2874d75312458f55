// The preferences file "zrv.cfg" in the document folder (map display options, the main window's
// placement, the rule switches, the active scenario folder) and the processor restriction.
#pragma once

#include <cstdint>
#include <string>

namespace platform {
struct WindowPlacement;
}

// The map display options the preferences keep (1 under the counters, 2 over, 0 off where a
// layer is meant).
struct MapOptions {
    std::int32_t possession = 2;
    std::int32_t unitIconKind = 1;
    std::int32_t placeNames = 1;
    std::int32_t formationHighlight = 1;
    std::int32_t grid = 0;
    std::int32_t movementPaths = 2;
    std::int32_t spareDisplayOption = 0;
    std::int32_t supply = 1;
    std::int32_t weather = 0;
    std::int32_t reservedDisplayOption = 0;  // stored and reset; nothing else uses it
    std::int32_t bases3d = 2;
    std::int32_t airfields = 1;
    std::int32_t ports = 1;
    std::int32_t objectives = 1;
    std::int32_t unitVisibility = 1;
    std::int32_t battleResults = 0;
    std::int32_t plannedBattles = 0;
    std::int32_t battleTimeStamps = 0;
};
extern MapOptions mapOptions;

// The other values the preferences keep.
struct ShellPreferences {
    std::int32_t mapViewMode = 0;
    std::int32_t backgroundSoundMode = 0;
    std::int32_t soundEffectsMode = 3;
    std::int32_t noIntroOption = 1;
    std::int32_t simpleRules = 0;
};
extern ShellPreferences shellPreferences;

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
