// The objective track in use and its copies, clearing the objective values, and the two scenario
// choices asked in an alert: which force moves first and the 3d icon tint of a force.
#pragma once

#include <string>
#include <string_view>

// Shows the current force's track `track` (0 to 4).
void selectObjectiveTrack(int track);
// Copies every formation's track 1 of the current force over `target` (1 to 4).
void copyObjectiveTrack(int target);
// After a "Yes": every value of track 1 of both forces and every hex objective value 0.
void clearObjectiveValues();

// The caption of a force in the first-force alert: at most 16 characters, "*" marking the force
// that moves first.
std::string firstForceCaption(std::string_view forceName, bool movesFirst);
void chooseFirstForce();
void chooseIconTint();
