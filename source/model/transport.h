// Transport of ground units by train, ships and aircraft, and helicopter lift given; leaving a
// transport is a rule (engine/disembarking).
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
// The share of movement left (percent of the full allowance), and a new allowance that keeps it.
int movementShare(const CUnitType* unit);
void applyMovementShare(CUnitType* unit, int share);

// The lift one helicopter unit offers; with `need` above 0 it is spent (recorded in liftLog).
int useHelicopterLift(CUnitType* helicopters, int need);
