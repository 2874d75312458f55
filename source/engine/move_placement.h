// Putting a unit into a hex, with the guard against a stack of both forces, and the Moving status.
#pragma once

#include <functional>

#include "model/unit_record.h"

// Puts the unit on top of the hex's stack (taking it from its old hex) and marks the other
// force's neighbouring units in contact. A hex held by the other force is an impossible state:
// after the dumps, the repair and the alert the program ends through the mixed-stack exit.
void placeUnitInHex(CUnitType* unit, int column, int row, bool redeploy, bool keepSelection);

// Placing the unit in the hex would stack it with the other force: the hex's top unit is the
// other force's, on the map with equipment, and neither is flying or carried by air.
bool wouldMixStacks(const CUnitType* unit, int column, int row);

// What ends the program after an impossible mixed stack. The default aborts, which the crash
// guard turns into the crash report; tests install one that throws.
using MixedStackExit = std::function<void()>;
void setMixedStackExit(MixedStackExit exit);

// The status Moving (Retreated stays Retreated) and the movement left rescaled to the new
// allowance: left x percent / old allowance x new allowance / 100.
void setUnitMovingStatus(CUnitType* unit, int percent);

// The whole status word becomes `status`; listeners are told when the unit leaves an attack
// status (10, 11, 25, 27) or is an air or helicopter unit.
void setWholeStatusTelling(CUnitType* unit, int status);
