// Incomplete: the setters arrive with their own work; until then each logs its first use.
#include "app/display_setters.h"

#include "model/stand_in_calls.h"

void setWeatherDisplay(int) { noteStandInCall("setWeatherDisplay"); }
void setPlaceNameDisplay(int) { noteStandInCall("setPlaceNameDisplay"); }
void setGridDisplay(int) { noteStandInCall("setGridDisplay"); }
void setSpareDisplayOption(int) { noteStandInCall("setSpareDisplayOption"); }
void setSupplyDisplay(int) { noteStandInCall("setSupplyDisplay"); }
void setMovementPaths(int) { noteStandInCall("setMovementPaths"); }
void setFormationHighlight(int) { noteStandInCall("setFormationHighlight"); }
void set3dBases(int) { noteStandInCall("set3dBases"); }
void setTextContrast(int) { noteStandInCall("setTextContrast"); }
void setSoundEffects(int) { noteStandInCall("setSoundEffects"); }
void setBackgroundSound(int) { noteStandInCall("setBackgroundSound"); }
void setNoIntro(bool) { noteStandInCall("setNoIntro"); }
void setSimpleRules(bool) { noteStandInCall("setSimpleRules"); }
