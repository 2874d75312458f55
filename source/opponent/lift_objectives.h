// Objectives of units carried by ships, aircraft or helicopters, the "support forward" choice of
// a port or air base near an advanced objective, and the landmass tests they share.
#pragma once

#include "model/formation_record.h"
#include "model/unit_record.h"

// Every search answers column 999 (kNoObjectiveColumn) when it finds nothing.
constexpr int kNoObjectiveColumn = 999;
inline Objective noObjective() { return Objective{kNoObjectiveColumn, kNoObjectiveColumn, 0}; }

// A landing or transit hex across water for a unit that is, or would be, embarked by sea. With
// `nearOnly` (a boarding trial) a coastal first objective next to the unit is not taken. The
// unit's status and movement are the same afterwards as before.
Objective seaborneObjective(CUnitType* unit, bool nearOnly);
// A hex near (column, row) where the unit can come ashore or put into port; (column, row) is
// replaced by it. False when none.
bool findLandingHex(CUnitType* unit, int& column, int& row);

// The objective of a unit in air transport (status 22): an air base behind the front or a drop
// zone near the first contested objective of its formation.
Objective airLiftObjective(CUnitType* unit);
// The same for a unit carried by helicopters (status 26): a landing zone it could not reach on
// foot this turn.
Objective helicopterLiftObjective(CUnitType* unit);
// The same for the selected unit.
Objective airLiftObjective();
Objective helicopterLiftObjective();

// May replace the unit's advanced objective by a port (or, for airborne units, an air base) near
// it when the enemy's next land objective cannot be reached overland; `target` is where the unit
// was originally headed. True when the objective was replaced.
bool supportForwardObjective(CUnitType* unit, Objective& objective, const Objective& target);
bool supportForwardObjective(Objective& objective, const Objective& target);

// Some valid ground unit of the force with equipment stands in the land region of the hex (or on
// the hex itself).
bool forceHasGroundUnitsInRegion(int column, int row, int force);
// The hex is not on the unit's landmass: true for a unit without equipment or not valid, false
// for a ground unit standing on the hex.
bool isOtherLandmass(int column, int row, const CUnitType* unit);
// First slot 1..98 of the force's chosen track of its formation `formation` whose hex allows land
// movement and lies in a land region where ground units of the force stand; 99 when none.
int firstEnemyLandSlot(int force, int formation);
