// The map display options and shell values the preferences file keeps. The drawing and the
// panels read them; app/preferences reads and writes the file.
#pragma once

#include <cstdint>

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
