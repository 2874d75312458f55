// Incomplete: the objective track commands and the scenario choices arrive with their own work.
#include "app/scenario_choices.h"

#include "model/stand_in_calls.h"

void selectObjectiveTrack(int) { noteStandInCall("selectObjectiveTrack"); }
void copyObjectiveTrack(int) { noteStandInCall("copyObjectiveTrack"); }
void clearObjectiveValues() { noteStandInCall("clearObjectiveValues"); }
std::string firstForceCaption(std::string_view forceName, bool) { return std::string(forceName.substr(0, 16)); }
void chooseFirstForce() { noteStandInCall("chooseFirstForce"); }
void chooseIconTint() { noteStandInCall("chooseIconTint"); }
