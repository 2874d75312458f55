// The deployment editor on the map: the interaction mode that a right click carries out, its box
// on the classic control panel, the hover help for the hex under the mouse, and the modes that
// place and remove units, set the reentry point and change ownership.
#pragma once

#include <string>

#include "mapview/interaction_modes.h"
#include "model/program_state.h"
#include "model/unit_record.h"


// Steps the mode forward (back with `previous`), wrapping 6 <-> 0, and shows the new mode.
void cycleInteractionMode(bool previous);
// A click on the classic control panel in the deployment editor: inside the mode box (both ends
// inclusive) the left button steps forward and the right back. True when the click was the box's.
bool clickInteractionModeButton(bool rightButton);
// The mode box of the classic control panel with the current mode's name.
void drawInteractionModeBox();

// The hover help of the deployment editor for the hex under the mouse: what a left click selects
// and what a right click would do in the current mode (at most 131 characters).
std::string describeHexForDeployment(DeploymentCursor& cursor);
std::string describeHexForDeployment(int column, int row, DeploymentCursor& cursor);

// Mode 0: deploys the selected unit, when it is off the map, at the hex and selects the next
// unit to deploy. False when nothing was deployed (the click may then open the unit's menu).
bool placeSelectedUnit(int column, int row);
// After a deployment: the next unit off the map in formation order becomes selected; the unit
// stays selected when it was the last.
void selectNextUnitToDeploy(CUnitType* unit);
// Mode 1: takes the hex's top unit off the map, ready to be placed again. Always true.
bool removeUnitAtHex(int column, int row);
// Mode 5: sets the reentry point of the side to move at a playable hex, or clears it when it is
// there already. Always true.
bool placeReentryPoint(int column, int row);
// Mode 6: the hex goes to the force of its top unit, else to the other force; possession is
// shown when it was hidden.
void toggleHexOwnership(int column, int row);
// The editor's "Remove all units": asks which force (or both) after the undo snapshot.
void removeAllUnits();
