// The route of a unit to a hex: finding it into the global step list, pricing it, asking whether
// a unit can still get there this turn, and the queries on the planned route.
#pragma once

#include "engine/path_step_list.h"
#include "model/unit_record.h"

// Path kinds: each selects its own remembered land search; 5 serves units carried by ships.
constexpr int kPathKindOrdinary = 0;
constexpr int kPathKindEmbarked = 5;

// Finds the unit's route for its movement class into the step list; true when there is one.
// The step list is emptied first (entry 1 the terminator).
bool computeMovePath(int fromColumn, int fromRow, int toColumn, int toRow, CUnitType* unit, bool enemyTest,
                     int pathKind);
// The sum of the route's step costs; with `blockedAsTotal` a step blocked by a seen enemy sets
// the sum to that cost (later steps still add). The terminator's cost becomes impassable.
int sumPathCost(bool blockedAsTotal);
// Whether the unit may still move to the hex this turn; its own hex answers `ownHexAnswer`.
bool checkUnitEntry(CUnitType* unit, int column, int row, bool ownHexAnswer);

// The route entry reached after spending the points: the first one at which the summed cost
// exceeds them, or the last one.
PathStep pathStepAtCost(int points);
// The route ends at the hex with a passable last step; with `acceptBlocked`, also when only the
// step before the last is passable.
bool isPathDestination(int column, int row, bool acceptBlocked);

// Whether the unit's formation lets it move now.
bool formationAllowsMove(const CUnitType* unit);
