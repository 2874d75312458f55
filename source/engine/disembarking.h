// Leaving a transport: disembarking, the landing after a helicopter lift, and the way back to
// where the lift started.
#pragma once

#include "model/unit_record.h"

// Ends any transport (status Mobile), keeping the unit's share of movement (half after a
// helicopter landing, none for a helicopter unit). A unit landing from helicopters or coming off
// the sea spots around its hex. After a helicopter landing a headquarters refuses a hex its side
// does not own, a landing on an enemy stack assaults it, and a unit still on the map takes the
// hex for its side when the hex accepts it, else goes back to the lift's origin.
void disembarkUnit(CUnitType* unit, bool releaseCapacity);
// Disembarks a ground unit that may leave its transport, giving the capacity back.
void visitDisembark(CUnitType* unit);
// Puts the unit back on the hex where the last lift started; with `redraw` the hexes around it
// are redrawn, unless the computer plays the unit's force.
void returnUnitToLiftOrigin(CUnitType* unit, bool redraw);
