// The computer player's air staff: missions of the side's air units and attack helicopters, and
// the strike searches against enemy bases, ships and bridges.
#pragma once

#include "model/unit_record.h"

// Plans the missions of every air unit and attack helicopter of the side to move.
void planPoAirMissions();

// Gives an air mission (3 Interdiction, 4 Air Superiority, 5 Combat Support, 8 Rest, 23 Sea
// Interdiction) to a unit shown on the map, with its mission bit.
void setAirMission(CUnitType* unit, int status);
// Interdiction or sea interdiction by a draw against `threshold` (1..100).
void assignGroundAttackMission(CUnitType* unit, bool enemyShips, int threshold);
// Strike searches over the unit's fire range; `checkSupport` adds the search's support test.
// Each gives the unit an order on the best hex found; the naval and bridge searches say whether
// they found one.
void strikeEnemyBases(CUnitType* unit, bool checkSupport);
bool strikeEnemyNaval(CUnitType* unit, bool checkSupport);
bool strikeEnemyBridges(CUnitType* unit, bool checkSupport);
// True when a bridge at the hex is the only crossing near it.
bool isOnlyBridgeNearby(int column, int row);
