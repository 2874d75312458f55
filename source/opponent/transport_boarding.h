// Transport decisions of the formation planning pass: which units of a formation go by air
// transport, helicopter or ship, setting down units at sea beside land, and dividing or
// integrating air-transportable units.
#pragma once

#include "model/unit_record.h"

// Each step looks at the formation `formation` (0..1999) of the side to move; `round` is the
// transport round (0, 1 or 2) of the planning pass. Refused tests leave units as they are.
void boardAircraftForFormation(int formation, int round);
// Helicopter lift; also divides units in round 0 and integrates them in round 1.
void boardHelicoptersForFormation(int formation, int round);
// Sets down units embarked at sea on a deep-water hex that counts as land (round 0 only).
void disembarkFormationAtStart(int formation);
void boardShipsForFormation(int formation, int round);

// The hex allows land movement, lies outside the exclusion zones and has a neighbour on the map
// that allows land movement.
bool hexIsLandForPo(int column, int row);
// Would the unit, once embarked, have a seaborne objective (a port or a sea hex) somewhere else?
bool seesSeaborneObjective(CUnitType* unit);
// Trials: put the unit provisionally into air transport (helicopter lift), ask for the objective
// it would then have, restore the record; true when that objective lies elsewhere on the map.
bool trialAirLift(CUnitType* unit);
bool trialHelicopterLift(CUnitType* unit);
