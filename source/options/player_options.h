// The player's options that have no home in another subsystem, at their defaults until the
// options file is read. Options another part already owns (the picture options, the rules'
// switches, the save form) stay there; the options file reaches them through their setters.
#pragma once

#include <cstdint>
#include <string>

struct PlayerOptions {
    int combatReportingNumber = 1;     // "combatReportingNumber"
    bool airAssistant = true;          // "airAssistant"
    bool sitrepLogs = false;           // "sitrepLogs": per-turn situation report files
    bool poLog = false;                // "polog"
    bool hugeMapEnabled = true;        // "hugeMapEnabled"
    bool showPOOptions = true;         // "showPOOptions"
    bool condensedSituationReport = false;
    bool hexagonalCropCircles = true;  // "hexagonalCropCircles"
    int jpegQuality = 100;             // "JPegQuality"
    int backgroundVolume = 100;
    int effectsVolume = 100;
    int toolTipShowDelay = 1000;
    int toolTipHideDelay = 3;
    int menuDelay = 0;
    bool doubleClickOpensAttack = true;  // "doubleclickplanner"
    bool backgroundIsOpaque = true;      // "BackgroundIsOpaque"
    bool doubleClickOpensStack = false;  // "doubleClickComposition"
    int animationCombatTimer = 25;
    bool noUpdate = false;               // "noupdate"
};
extern PlayerOptions playerOptions;

// Options of the shell, the map view and the sound that the options file keeps.
struct ShellFileOptions {
    bool showVersionWarning = true;
    int rangeCircleMode = 0;     // 0 none, 1 the selected unit, 2 all units
    int formationLineMode = 0;   // 0 none, 1 the selected formation, 2 all
    bool macroTerrain = false;
    bool hugeIcons = false;
    int toolTipPosition = -1;
    bool oldSound = false;
    bool multiCpu = false;       // "multicpu": the process keeps every processor
    bool noSound = false;
    int screenX = 800;           // "ScreenX", "ScreenY": the display mode asked for
    int screenY = 600;
    bool changeScreenResolution = false;
    // Range-circle colours as colour values (0x00BBGGRR): current unit, artillery, inactive
    // artillery, air, anti-aircraft, naval spotting, maximum range.
    std::uint32_t circleColors[7] = {0xFFFFFF, 0x0000FF, 0x010000, 0x00FFFF, 0xFFFF00, 0x00FF00, 0xFEFFFF};
    bool basicDefaults = true;
    int userIcons[8] = {1, 4, 1, 4, 1, 4, 1, 4};  // "userIcon11" .. "userIcon42"
    bool userIcon5 = false;
};
extern ShellFileOptions shellFileOptions;

// Back to the defaults above (the preferences' reset calls it before the options file is read).
void resetPlayerOptions();

// "nodelay": no pause after a retreat or a critical naval hit.
extern bool noDelayOption;
