// The map display options: plain integers the map drawing, the menus and the panels read. For
// the layers of a hex, 1 draws under the unit counters, 2 over them, 0 not at all.
#pragma once

struct MapOptions {
    int possession = 1;          // 0 invisible, 1 flags, 2 borders
    int placeNames = 1;          // 0 invisible, 1 visible, 2 floating (3 set by other code)
    int grid = 0;                // location grid: 0 invisible, 1 visible
    int supply = 0;              // 0 invisible, 1 sources, 2 visible
    int weather = 2;             // 0 invisible, 2 visible (1 only while a map picture is made)
    int objectives = 1;          // 0, 1, 2
    int ports = 1;               // 1, 2
    int airfields = 1;           // 1, 2
    int unitVisibility = 1;      // 0 invisible, 1 visible
    int unitIconKind = 1;        // 1 to 6 in the 2d views
    int bases3d = 2;             // 1 no bases, 2 bases
    int movementPaths = 1;       // 0 invisible, 1 visible, 2 floating
    int formationHighlight = 0;  // 0 invisible, 1 visible
    int spareDisplay = 0;        // 0, 1, 2; kept for the options file only
    int plannedBattles = 0;      // 0 or 2
    int battleResults = 0;       // 0 or 2
    int timeStamps = 0;          // 0 or 2
};
extern MapOptions mapOptions;
