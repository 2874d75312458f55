// The words that describe a hex for the status line, the hover texts and the microview, and the
// formation objective found at a hex.
#pragma once

#include <string>

// The hex's terrain, marks, objective, entrenchment, distance and what the side to move knows of
// it, at most 131 characters; "Off map" outside the map. The editors show every feature, play
// shows what a player sees.
std::string hexDescription(int column, int row);

// The first formation objective at the hex in the selected track of its force: force 0 before
// force 1, the lower formation first, the higher slot within a track.
struct ObjectiveAtHex {
    int force = -1;
    int formation = -1;
    int slot = 99;  // 99: none
    bool found() const { return slot < 99; }
};
ObjectiveAtHex findObjectiveAtHex(int column, int row);

// In play, a playable land hex with an objective value; in the deployment editor, a hex in some
// formation's selected objective track.
bool hexShowsObjective(int column, int row);
