// The map display options: plain integers the hex drawing reads. For the layers of a hex, 1 draws
// beneath the unit counters, 2 over them ("floating"), 0 not at all. The option commands, the
// menus and the options file change them; the drawing only reads them.
#pragma once

struct MapDisplayOptions {
    int possession = 1;          // 0 invisible, 1 flags, 2 borders
    int placeNames = 1;          // 0 invisible, 1 visible, 2 floating, 3 set by other code (as 1)
    int locationGrid = 0;        // 0 invisible, 1 visible
    int supply = 0;              // 0 invisible, 1 sources, 2 supply state
    int weather = 0;             // 0 invisible, 2 visible (1 only while a map picture is made)
    int objectives = 1;          // 0, 1, 2
    int ports = 1;               // 1, 2
    int airfields = 1;           // 1, 2
    int unitVisibility = 1;      // 0 invisible, 1 visible
    int unitIconMode = 1;        // 1 to 6
    int unit3dBases = 2;         // 1 no bases, 2 bases
    int movementPaths = 2;       // 0 none, 1 the order target, 2 with the planned path
    int formationHighlight = 0;  // 1 frames the hexes of the selected unit's formation
    int battleResults = 0;       // 0, 1, 2
    int plannedBattles = 0;      // 0, 1, 2
    int timeStamps = 0;          // combat rounds used: 0, 1, 2
};
extern MapDisplayOptions mapOptions;

// "noupdate": single-hex redraws paint nothing.
extern bool noUpdateOption;
// "animationCombatTimer": milliseconds between the frames of a hex animation.
extern int animationCombatTimer;
// Debug labels of the water regions on every hex.
extern int showWaterRegionLabels;
