// The map option commands of the panel buttons and keys: each steps a display option, redraws the
// map in a busy section and refreshes the menu check marks; bringing headquarters or bombardment
// units to the top of their stacks; and the panel's step of the view mode.
#pragma once

// Each steps its option (mapOptions, app/preferences.h) as its comment says.
void cycleSupplyDisplay();      // 0 → 1 → 2 → 0
void cyclePossessionDisplay();  // 0 → 1 → 2 → 0
void cyclePlaceNames();         // 0 → 1 → 2 → 0; anything above 2 gives 0
void toggleLocationGrid();      // 0 → 1 → 0
void cycleObjectiveDisplay();   // 1 → 2 → 0, anything else 1
void togglePortMarkers();       // 2 → 1, anything else 2
void toggleAirfieldMarkers();   // 2 → 1, anything else 2
void toggleWeatherDisplay();    // 2 → 0, anything else 2; the mini-map follows

// How cycleUnitVisibility steps the units' visibility and the range rings.
enum class VisibilityStep {
    backward,  // visible: rings 2 → 1 → 0 → hidden; hidden: visible with every ring
    forward,   // visible: rings 0 → 1 → 2 → hidden; hidden: visible without rings
    toggle,    // visible ↔ hidden, the rings as they are
};
void cycleUnitVisibility(VisibilityStep step);

// The unit icon mode after `mode` in the 2d views: user sets 2 to 4 that repeat set 1 are passed
// over, 6 only with "userIcon5".
int nextUnitIconMode(int mode);
// In the 3d views the bases go on or off; in the 2d views the next icon mode.
void cycleUnitIconMode();

// The current side's headquarters (bombardment units) to the top of their stacks; the selection
// follows to the head of the selected unit's stack.
void bringHeadquartersToTop();
void bringBombardmentUnitsToTop();
// Every other unit of the side back on top of the headquarters.
void bringCombatUnitsToTop();

// The panel's view button: with Ctrl between 2d Large and 3d Large keeping the hex under the
// cursor; without, between the large and small view of the same kind keeping the centre hex.
void stepMapViewMode(bool ctrlHeld);
