// Transport of ground units by train, ships and aircraft, helicopter lift given, and disembarking.
#pragma once

#include "model/unit_record.h"

// Whether the unit may start the mode now; callers ask before boarding.
bool canBoardTrain(const CUnitType* unit);
bool canBoardShips(const CUnitType* unit);
bool canBoardAircraft(const CUnitType* unit);
bool canBoardHelicopters(const CUnitType* unit);

// Put the unit into the mode and answer the capacity taken (its transport weight); a unit that
// is not valid, on the map and with equipment is left alone (answer 0).
int boardTrain(CUnitType* unit);
int boardShips(CUnitType* unit);
int boardAircraft(CUnitType* unit);
// Lifted by the force's helicopters within reach: the allowance becomes the reach, armour stays
// behind in the replacement pool, the lift is spent and the lift origin is this hex.
int boardHelicopters(CUnitType* unit);
// Leaves behind what cannot fly, before an airborne group move (mode 2) or boarding helicopters
// (mode 3): armour (in mode 2 only armour that may not go airborne) and the transports beyond what
// the static items need go to the force's replacement pool.
void dropUnliftableEquipment(CUnitType* unit, int mode);

// An embarked unit that has not acted yet; or a helicopter-lifted one whose hex accepts it.
bool canDisembark(const CUnitType* unit);
// Rides a train, flies, or is on ships without being able to leave them.
bool isTransportLocked(const CUnitType* unit);
// Gives back the capacity of the unit's current mode.
void releaseTransportCapacity(CUnitType* unit);
// Ends any transport (status Mobile), keeping the unit's share of movement (half after a
// helicopter landing, none for a helicopter unit). A unit landing from helicopters or coming off
// the sea spots around its hex. After a helicopter landing a headquarters refuses a hex its side
// does not own, a landing on an enemy stack assaults it, and a unit still on the map takes the
// hex for its side when the hex accepts it, else goes back to the lift's origin.
void disembarkUnit(CUnitType* unit, bool releaseCapacity);

// The lift one helicopter unit offers; with `need` above 0 it is spent (recorded in liftLog).
int useHelicopterLift(CUnitType* helicopters, int need);
