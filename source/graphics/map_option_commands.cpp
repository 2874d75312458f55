// Incomplete: the option commands arrive with their own work; until then each logs its first use.
#include "graphics/map_option_commands.h"

#include "model/stand_in_calls.h"

// The commands here change no display option: they pass their own name to noteStandInCall and
// ignore arguments such as the visibility step. The exception is nextUnitIconMode, which computes
// a mode and stores nothing; cycleUnitIconMode does not call it.
void cycleSupplyDisplay() { noteStandInCall("cycleSupplyDisplay"); }
void cyclePossessionDisplay() { noteStandInCall("cyclePossessionDisplay"); }
void cyclePlaceNames() { noteStandInCall("cyclePlaceNames"); }
void toggleLocationGrid() { noteStandInCall("toggleLocationGrid"); }
void cycleObjectiveDisplay() { noteStandInCall("cycleObjectiveDisplay"); }
void togglePortMarkers() { noteStandInCall("togglePortMarkers"); }
void toggleAirfieldMarkers() { noteStandInCall("toggleAirfieldMarkers"); }
void toggleWeatherDisplay() { noteStandInCall("toggleWeatherDisplay"); }
void cycleUnitVisibility(VisibilityStep) { noteStandInCall("cycleUnitVisibility"); }
// Steps through 1 to 6 and wraps: 5 gives 6, while 6 or anything above gives 1.
int nextUnitIconMode(int mode) { return mode >= 6 ? 1 : mode + 1; }
void cycleUnitIconMode() { noteStandInCall("cycleUnitIconMode"); }
void bringHeadquartersToTop() { noteStandInCall("bringHeadquartersToTop"); }
void bringBombardmentUnitsToTop() { noteStandInCall("bringBombardmentUnitsToTop"); }
void stepMapViewMode(bool) { noteStandInCall("stepMapViewMode"); }
